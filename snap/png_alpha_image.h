// PNG encoding of a picture whose alpha channel counts (--transparent).
#pragma once

#include <vector>

// As EncodePng (snap/png_image.h), but an RGBA file that keeps the alpha
// channel. Empty when encoding fails.
std::vector<unsigned char> EncodePngWithAlpha(const std::vector<unsigned char>& rgbaBottomUp,
                                              int width, int height);
