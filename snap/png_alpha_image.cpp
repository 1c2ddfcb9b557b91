/*
 * Encodes RGBA rows held in memory through libpng's simplified writer, called twice: once to learn
 * the size, once to write.
 */
#include "snap/png_alpha_image.h"

#include <png.h>

#include <cstddef>
#include <cstring>

std::vector<unsigned char> EncodePngWithAlpha(const std::vector<unsigned char>& rgbaBottomUp,
                                              int width, int height) {
  const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  // libpng gets a bare pointer with no length, so the buffer must match the dimensions exactly.
  if (width < 1 || height < 1 || rgbaBottomUp.size() != w * h * 4) return {};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A negative stride: the rows are given bottom first.
  const png_int_32 stride = -static_cast<png_int_32>(w * 4);
  png_alloc_size_t size = 0;
  const void* pixels = rgbaBottomUp.data();
  // With a null buffer nothing is written; size receives the bytes needed.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr)) return {};
  std::vector<unsigned char> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels, stride, nullptr)) return {};
  // The second call sets size to the bytes actually written.
  png.resize(size);
  return png;
}
