#include "snap/picture/png_image.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The most bytes of RGBA rows read back at once; a band holds at least one row.
constexpr std::size_t kBandBytes = std::size_t{1} << 20;

struct Stream {
  const PngRowReader* read;
  const PngByteWriter* write;
  int width, height;
  bool alpha;  // RGBA in the file, else RGB
  int bandRows;
  unsigned char* band;  // bandRows RGBA rows
  unsigned char* row;   // one RGB row
};

// libpng reports through these; nothing is printed, the caller says what failed.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep bytes, std::size_t size) {
  const Stream* stream = static_cast<const Stream*>(png_get_io_ptr(png));
  if (!(*stream->write)(bytes, size)) png_error(png, "write failed");
}

void OnFlush(png_structp) {}

// Everything libpng may jump out of, in a frame that holds nothing to
// destroy. The calls and their order are those of libpng's simplified
// writer (png_image_write_to_memory, RGB or RGBA, 8 bits), which made the
// files before, so the bytes stay the same.
bool Encode(png_structp png, png_infop info, const Stream& stream) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, const_cast<Stream*>(&stream), OnWrite, OnFlush);
  png_set_benign_errors(png, 0);
  png_set_IHDR(png, info, static_cast<png_uint_32>(stream.width),
               static_cast<png_uint_32>(stream.height), 8,
               stream.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_write_info(png, info);
  const std::size_t w = static_cast<std::size_t>(stream.width);
  // Bands from the top down; within a band GL's rows run bottom up.
  for (int top = stream.height; top > 0;) {
    const int bottom = std::max(0, top - stream.bandRows);
    (*stream.read)(bottom, top - bottom, stream.band);
    for (int r = top - bottom - 1; r >= 0; --r) {
      const unsigned char* rgba = stream.band + static_cast<std::size_t>(r) * w * 4;
      if (!stream.alpha) {
        for (std::size_t i = 0; i < w; ++i) std::memcpy(stream.row + 3 * i, rgba + 4 * i, 3);
        rgba = stream.row;
      }
      png_write_row(png, rgba);
    }
    top = bottom;
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool WritePng(int width, int height, bool alpha, const PngRowReader& read,
              const PngByteWriter& write) {
  if (width < 1 || height < 1) return false;
  const std::size_t w = static_cast<std::size_t>(width);
  const int bandRows =
      static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(height),
                                             std::max<std::size_t>(1, kBandBytes / (w * 4))));
  std::vector<unsigned char> band(static_cast<std::size_t>(bandRows) * w * 4);
  std::vector<unsigned char> row(w * 3);
  const Stream stream{&read, &write, width, height, alpha, bandRows, band.data(), row.data()};

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  const bool ok = info && Encode(png, info, stream);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  return ok;
}

PngRowReader RowsInMemory(const std::vector<unsigned char>& rgbaBottomUp, int width) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  return [&rgbaBottomUp, stride](int bottom, int count, unsigned char* rgba) {
    std::memcpy(rgba, rgbaBottomUp.data() + stride * static_cast<std::size_t>(bottom),
                stride * static_cast<std::size_t>(count));
  };
}

std::vector<unsigned char> EncodePng(const std::vector<unsigned char>& rgbaBottomUp, int width,
                                     int height, bool alpha) {
  if (width < 1 || height < 1 ||
      rgbaBottomUp.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return {};
  }
  std::vector<unsigned char> png;
  const bool ok = WritePng(width, height, alpha, RowsInMemory(rgbaBottomUp, width),
                           [&png](const unsigned char* bytes, std::size_t size) {
                             png.insert(png.end(), bytes, bytes + size);
                             return true;
                           });
  if (!ok) return {};
  return png;
}
