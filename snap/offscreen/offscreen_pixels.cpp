// Reading the framebuffer back: plain OpenGL, the same on every platform.
// glReadPixels into memory waits for the drawing itself; no glFinish, which
// Wine turns into a copy to the window system that fails for a pbuffer
// with alpha.
#include "snap/offscreen/offscreen_context.h"

#include <GL/gl.h>

std::vector<unsigned char> OffscreenContext::ReadPixels() const {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) * height_ * 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

void OffscreenContext::ReadRows(int bottom, int count, unsigned char* rgba) const {
  glReadPixels(0, bottom, width_, count, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void OffscreenContext::ReadPixel(int x, int y, unsigned char rgba[4]) const {
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}
