// An off-screen OpenGL compatibility context for the picture command, the
// tests and the benchmarks, drawing into a pbuffer with colour and depth
// that is sized as the viewport, and with alpha when asked. Linux: Mesa's
// EGL on the surfaceless platform (no X server, DISPLAY may be unset);
// Windows: a WGL pbuffer (offscreen_context_egl.cpp, offscreen_context_wgl.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

class OffscreenContext {
 public:
  // alpha: the framebuffer keeps an alpha channel (8 bits), which the
  // viewer's window has not.
  OffscreenContext(int width, int height, bool alpha = false);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // False when any step failed; error() then says which.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Makes this context current again (a test may hold more than one).
  bool MakeCurrent();

  // The framebuffer as RGBA bytes, bottom row first (GL's order).
  std::vector<unsigned char> ReadPixels() const;
  // count rows from row bottom up into rgba (count x width RGBA pixels),
  // bottom row first: a picture read a band at a time.
  void ReadRows(int bottom, int count, unsigned char* rgba) const;
  // One pixel, x from the left and y from the bottom.
  void ReadPixel(int x, int y, unsigned char rgba[4]) const;

 private:
  // The window system's handles, which only the platform's file knows.
  struct Handles;

  bool Fail(const std::string& what);
  bool Create();

  int width_, height_;
  bool alpha_;
  bool ok_ = false;
  std::string error_;
  std::unique_ptr<Handles> handles_;
};
