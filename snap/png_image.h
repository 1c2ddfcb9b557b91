// PNG encoding of a picture read back from OpenGL.
#pragma once

#include <vector>

// The PNG file of a width x height RGBA picture given bottom row first (as
// glReadPixels gives it), written top row first and without the alpha
// channel, which the viewer's picture does not use. Empty when encoding
// fails.
std::vector<unsigned char> EncodePng(const std::vector<unsigned char>& rgbaBottomUp, int width,
                                     int height);
