#include "snap/egl_context.h"

#include <cstdio>

#include <EGL/eglext.h>
#include <GL/gl.h>

EglContext::EglContext(int width, int height, bool alpha) : width_(width), height_(height), alpha_(alpha) {
  ok_ = Create();
}

bool EglContext::Fail(const std::string& what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  error_ = what + " (EGL error " + code + ")";
  return false;
}

bool EglContext::Create() {
  if (width_ < 1 || height_ < 1) return Fail("framebuffer size below 1");

  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return Fail("eglGetPlatformDisplayEXT is missing");
  display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display_ == EGL_NO_DISPLAY) return Fail("no surfaceless EGL display");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display_, &major, &minor)) {
    display_ = EGL_NO_DISPLAY;
    return Fail("eglInitialize failed");
  }
  if (!eglBindAPI(EGL_OPENGL_API)) return Fail("eglBindAPI(EGL_OPENGL_API) failed");

  // A pbuffer, not a framebuffer object: Mesa rasterizes window-system
  // buffers top row first and framebuffer objects bottom row first, and
  // the two round a few pixels' colours differently. A pbuffer is drawn as
  // the viewer's window is.
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                  EGL_DEPTH_SIZE, 24, EGL_NONE};
  EGLint configCount = 0;
  if (!eglChooseConfig(display_, configAttribs, nullptr, 0, &configCount) || configCount < 1)
    return Fail("no EGL config for desktop OpenGL into a pbuffer");
  std::vector<EGLConfig> configs(static_cast<std::size_t>(configCount));
  if (!eglChooseConfig(display_, configAttribs, configs.data(), configCount, &configCount))
    return Fail("eglChooseConfig failed");
  // eglChooseConfig puts deeper colour first; the viewer's window has 8
  // bits a colour channel and no alpha; a transparent picture needs 8.
  EGLConfig config = nullptr;
  for (const EGLint wantedAlpha : {alpha_ ? 8 : 0, 8}) {
    for (EGLint i = 0; i < configCount && !config; ++i) {
      EGLint red = 0, alpha = 0;
      eglGetConfigAttrib(display_, configs[i], EGL_RED_SIZE, &red);
      eglGetConfigAttrib(display_, configs[i], EGL_ALPHA_SIZE, &alpha);
      if (red == 8 && alpha == wantedAlpha) config = configs[i];
    }
  }
  if (!config) return Fail("no EGL config with 8 bits a colour channel");

  const EGLint surfaceAttribs[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
  surface_ = eglCreatePbufferSurface(display_, config, surfaceAttribs);
  if (surface_ == EGL_NO_SURFACE) return Fail("eglCreatePbufferSurface failed");

  // Fixed-function calls need the compatibility profile.
  const EGLint contextAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                   EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttribs);
  if (context_ == EGL_NO_CONTEXT) return Fail("eglCreateContext failed");
  if (!eglMakeCurrent(display_, surface_, surface_, context_)) return Fail("eglMakeCurrent failed");

  glViewport(0, 0, width_, height_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  return true;
}

bool EglContext::MakeCurrent() {
  if (!ok_) return false;
  return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

EglContext::~EglContext() {
  if (display_ == EGL_NO_DISPLAY) return;
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
  // The display is shared by every context of the process; EGL keeps it
  // until exit, so it is not terminated here.
}

std::vector<unsigned char> EglContext::ReadPixels() const {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) * height_ * 4);
  glFinish();
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

void EglContext::ReadRows(int bottom, int count, unsigned char* rgba) const {
  glFinish();
  glReadPixels(0, bottom, width_, count, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void EglContext::ReadPixel(int x, int y, unsigned char rgba[4]) const {
  glFinish();
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}
