// OffscreenContext on Linux: Mesa's EGL, surfaceless.
#include "snap/offscreen/offscreen_context.h"

#include <cstdio>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

struct OffscreenContext::Handles {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
};

OffscreenContext::OffscreenContext(int width, int height, bool alpha)
    : width_(width), height_(height), alpha_(alpha), handles_(std::make_unique<Handles>()) {
  ok_ = Create();
}

bool OffscreenContext::Fail(const std::string& what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  error_ = what + " (EGL error " + code + ")";
  return false;
}

bool OffscreenContext::Create() {
  Handles& h = *handles_;
  if (width_ < 1 || height_ < 1) return Fail("framebuffer size below 1");

  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return Fail("eglGetPlatformDisplayEXT is missing");
  h.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (h.display == EGL_NO_DISPLAY) return Fail("no surfaceless EGL display");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(h.display, &major, &minor)) {
    h.display = EGL_NO_DISPLAY;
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
  if (!eglChooseConfig(h.display, configAttribs, nullptr, 0, &configCount) || configCount < 1)
    return Fail("no EGL config for desktop OpenGL into a pbuffer");
  std::vector<EGLConfig> configs(static_cast<std::size_t>(configCount));
  if (!eglChooseConfig(h.display, configAttribs, configs.data(), configCount, &configCount))
    return Fail("eglChooseConfig failed");
  // eglChooseConfig puts deeper colour first; the viewer's window has 8
  // bits a colour channel and no alpha; a transparent picture needs 8.
  EGLConfig config = nullptr;
  for (const EGLint wantedAlpha : {alpha_ ? 8 : 0, 8}) {
    for (EGLint i = 0; i < configCount && !config; ++i) {
      EGLint red = 0, alpha = 0;
      eglGetConfigAttrib(h.display, configs[i], EGL_RED_SIZE, &red);
      eglGetConfigAttrib(h.display, configs[i], EGL_ALPHA_SIZE, &alpha);
      if (red == 8 && alpha == wantedAlpha) config = configs[i];
    }
  }
  if (!config) return Fail("no EGL config with 8 bits a colour channel");

  const EGLint surfaceAttribs[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
  h.surface = eglCreatePbufferSurface(h.display, config, surfaceAttribs);
  if (h.surface == EGL_NO_SURFACE) return Fail("eglCreatePbufferSurface failed");

  // Fixed-function calls need the compatibility profile.
  const EGLint contextAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                   EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  h.context = eglCreateContext(h.display, config, EGL_NO_CONTEXT, contextAttribs);
  if (h.context == EGL_NO_CONTEXT) return Fail("eglCreateContext failed");
  if (!eglMakeCurrent(h.display, h.surface, h.surface, h.context)) return Fail("eglMakeCurrent failed");

  glViewport(0, 0, width_, height_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  return true;
}

bool OffscreenContext::MakeCurrent() {
  if (!ok_) return false;
  const Handles& h = *handles_;
  return eglMakeCurrent(h.display, h.surface, h.surface, h.context) == EGL_TRUE;
}

OffscreenContext::~OffscreenContext() {
  const Handles& h = *handles_;
  if (h.display == EGL_NO_DISPLAY) return;
  eglMakeCurrent(h.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (h.context != EGL_NO_CONTEXT) eglDestroyContext(h.display, h.context);
  if (h.surface != EGL_NO_SURFACE) eglDestroySurface(h.display, h.surface);
  // The display is shared by every context of the process; EGL keeps it
  // until exit, so it is not terminated here.
}
