/*
 * Builds an off-screen desktop OpenGL context on Mesa's surfaceless EGL platform and draws into a
 * framebuffer object, since there is no window surface to draw to. The constructor runs the whole
 * set-up and records the outcome in ok_, with the reason for a failure in error_. Later calls work
 * on whichever context is current, so a program holding several must call MakeCurrent before
 * drawing or reading back. The framebuffer entry points sit in one table that all contexts share.
 */
#include "tests/support/egl_context.h"

#include <cstdio>

#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

namespace {

// Framebuffer objects are beyond GL 1.1: fetched from the driver.
struct FboFunctions {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

  // Succeeds only if all nine pointers are non-null, so callers need no check of their own before
  // each call.
  bool Load() {
    genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(eglGetProcAddress("glGenFramebuffers"));
    deleteFramebuffers =
        reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(eglGetProcAddress("glDeleteFramebuffers"));
    bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(eglGetProcAddress("glBindFramebuffer"));
    genRenderbuffers =
        reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(eglGetProcAddress("glGenRenderbuffers"));
    deleteRenderbuffers =
        reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(eglGetProcAddress("glDeleteRenderbuffers"));
    bindRenderbuffer =
        reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(eglGetProcAddress("glBindRenderbuffer"));
    renderbufferStorage =
        reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(eglGetProcAddress("glRenderbufferStorage"));
    framebufferRenderbuffer = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(
        eglGetProcAddress("glFramebufferRenderbuffer"));
    checkFramebufferStatus = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(
        eglGetProcAddress("glCheckFramebufferStatus"));
    return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers &&
           deleteRenderbuffers && bindRenderbuffer && renderbufferStorage &&
           framebufferRenderbuffer && checkFramebufferStatus;
  }
};

// One table for the process, filled again by each Create that gets as far as a current context.
FboFunctions& Fbo() {
  static FboFunctions functions;
  return functions;
}

}  // namespace

// Nothing is thrown on failure; the object still exists, with ok_ false.
EglContext::EglContext(int width, int height) : width_(width), height_(height) { ok_ = Create(); }

// eglGetError also resets the thread's error, so it is read once, here. A failure that is not
// EGL's own, such as a bad size, normally shows 0x3000, which is EGL_SUCCESS.
bool EglContext::Fail(const std::string& what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  error_ = what + " (EGL error " + code + ")";
  return false;
}

// Each step needs the one before it: display, API, config, context, then the GL objects. An early
// return leaves what was already made in the members, for the destructor to release.
bool EglContext::Create() {
  if (width_ < 1 || height_ < 1) return Fail("framebuffer size below 1");

  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return Fail("eglGetPlatformDisplayEXT is missing");
  display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display_ == EGL_NO_DISPLAY) return Fail("no surfaceless EGL display");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display_, &major, &minor)) {
    // Makes the destructor return at once instead of calling EGL on a display that was never
    // initialised.
    display_ = EGL_NO_DISPLAY;
    return Fail("eglInitialize failed");
  }
  // The bound API is per thread and starts as OpenGL ES; eglCreateContext follows it, so this has
  // to come first.
  if (!eglBindAPI(EGL_OPENGL_API)) return Fail("eglBindAPI(EGL_OPENGL_API) failed");

  // Without an explicit 0, EGL_SURFACE_TYPE defaults to EGL_WINDOW_BIT and would rule out configs
  // that cannot draw to windows.
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  if (!eglChooseConfig(display_, configAttribs, &config, 1, &configCount) || configCount < 1)
    return Fail("no EGL config for desktop OpenGL");

  // Fixed-function calls need the compatibility profile.
  const EGLint contextAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                   EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttribs);
  if (context_ == EGL_NO_CONTEXT) return Fail("eglCreateContext failed");
  if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
    return Fail("eglMakeCurrent without a surface failed");

  FboFunctions& fbo = Fbo();
  if (!fbo.Load()) return Fail("framebuffer object functions are missing");
  fbo.genFramebuffers(1, &framebuffer_);
  fbo.genRenderbuffers(1, &colourBuffer_);
  fbo.genRenderbuffers(1, &depthBuffer_);
  fbo.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // Storage calls act on the bound renderbuffer, so each buffer is bound before it is sized.
  fbo.bindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
  fbo.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  fbo.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
  fbo.bindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  fbo.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  fbo.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  if (fbo.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    return Fail("framebuffer object is incomplete");

  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // A viewport normally starts at the size of the window surface; with none, it must be set here.
  glViewport(0, 0, width_, height_);
  // Packs rows without padding: a 3-pixel RGB row takes 9 bytes, not the 12 that the default
  // alignment of 4 gives.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  return true;
}

bool EglContext::MakeCurrent() {
  if (!ok_) return false;
  if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return false;
  Fbo().bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

EglContext::~EglContext() {
  if (display_ == EGL_NO_DISPLAY) return;
  // GL objects can be deleted only while their context is current, hence the switch before the
  // deletions.
  if (context_ != EGL_NO_CONTEXT &&
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) && framebuffer_ != 0) {
    FboFunctions& fbo = Fbo();
    fbo.bindFramebuffer(GL_FRAMEBUFFER, 0);
    fbo.deleteRenderbuffers(1, &depthBuffer_);
    fbo.deleteRenderbuffers(1, &colourBuffer_);
    fbo.deleteFramebuffers(1, &framebuffer_);
  }
  // A context still current would be destroyed only once released. This also leaves the thread
  // without a context, so another EglContext needs MakeCurrent again.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  // The display is shared by every context of the process; EGL keeps it
  // until exit, so it is not terminated here.
}

// Returns 4 bytes a pixel, bottom row first: 2 x 3 pixels give 24 bytes.
std::vector<unsigned char> EglContext::ReadPixels() const {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) * height_ * 4);
  glFinish();
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Here y counts up from the bottom, so the top row is height_ - 1.
void EglContext::ReadPixel(int x, int y, unsigned char rgba[4]) const {
  glFinish();
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}
