#include "snap/picture/gif_animation.h"

#include <gif_lib.h>

#include <cmath>
#include <cstring>

#include "snap/output/output_file.h"
#include "snap/picture/palette.h"
#include "text/snap_messages.h"

namespace {

void PutWord(std::vector<unsigned char>& out, int value) {
  out.push_back(static_cast<unsigned char>(value & 0xff));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xff));
}

int AppendBytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<unsigned char>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

// giflib writes a whole file; the frame is its image block, from the image
// separator after the 13 bytes of header and screen descriptor (no global
// palette, no extension) up to the trailer.
constexpr std::size_t kHeaderAndScreen = 13;
constexpr unsigned char kImageSeparator = 0x2c;
constexpr unsigned char kTrailer = 0x3b;

// The image block of picture as giflib compresses it: image descriptor,
// local palette and LZW data.
bool CompressImage(const IndexedPicture& picture, int width, int height,
                   std::vector<unsigned char>* block) {
  const int used = static_cast<int>(picture.palette.size() / 3);
  int bits = 1;
  while ((1 << bits) < used) ++bits;  // GIF palettes come in powers of two
  std::vector<GifColorType> colours(static_cast<std::size_t>(1) << bits, GifColorType{0, 0, 0});
  for (int k = 0; k < used; ++k) {
    colours[k] = {picture.palette[3 * k], picture.palette[3 * k + 1], picture.palette[3 * k + 2]};
  }
  ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
  if (!map) return false;
  std::vector<unsigned char> file;
  int status = 0;
  GifFileType* gif = EGifOpen(&file, AppendBytes, &status);
  bool ok = gif && EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, width, height, false, map) == GIF_OK;
  for (int y = 0; ok && y < height; ++y) {
    auto* row = const_cast<GifPixelType*>(&picture.indices[static_cast<std::size_t>(width) * y]);
    ok = EGifPutLine(gif, row, width) == GIF_OK;
  }
  if (gif && EGifCloseFile(gif, &status) != GIF_OK) ok = false;
  GifFreeMapObject(map);
  if (!ok || file.size() <= kHeaderAndScreen + 1 || file[kHeaderAndScreen] != kImageSeparator ||
      file.back() != kTrailer) {
    return false;
  }
  block->assign(file.begin() + kHeaderAndScreen, file.end() - 1);
  return true;
}

}  // namespace

int GifDelayHundredths(double fps) { return static_cast<int>(std::lround(100.0 / fps)); }

GifWriter::GifWriter(const std::string& output, int width, int height, double fps)
    : output_(output), delay_(fps > 0 ? GifDelayHundredths(fps) : 0), animated_(fps > 0) {
  static const char kHeader[] = "GIF89a";
  file_.assign(kHeader, kHeader + 6);
  PutWord(file_, width);
  PutWord(file_, height);
  // No global palette; 8 bits of colour resolution; background 0; square pixels.
  file_.insert(file_.end(), {0x70, 0x00, 0x00});
  if (animated_) {
    // The application extension that browsers and players read as a loop
    // count: 0, for ever.
    static const char kLoop[] = "\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00";
    file_.insert(file_.end(), kLoop, kLoop + sizeof kLoop - 1);
  }
}

bool GifWriter::Encode(const Frame& frame, std::vector<unsigned char>* bytes, WriteError* error) const {
  if (CompressImage(ReduceColours(frame), frame.width, frame.height, bytes)) return true;
  *error = {output_, msg::kSnapErrEncodeGif};
  return false;
}

bool GifWriter::Add(int, std::vector<unsigned char> bytes, WriteError*) {
  if (animated_) {
    // Graphic control: leave the frame in place (the next covers it
    // whole), the delay, no transparent colour.
    file_.insert(file_.end(), {0x21, 0xf9, 0x04, 0x04});
    PutWord(file_, delay_);
    file_.insert(file_.end(), {0x00, 0x00});
  }
  file_.insert(file_.end(), bytes.begin(), bytes.end());
  return true;
}

bool GifWriter::Finish(WriteError* error) {
  file_.push_back(kTrailer);
  return WriteOutputFile(output_, file_, error);
}
