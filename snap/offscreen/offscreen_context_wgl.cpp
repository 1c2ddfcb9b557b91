// OffscreenContext on Windows: WGL. A hidden window's context loads the
// pbuffer extension's entry points (WGL_ARB_pixel_format, WGL_ARB_pbuffer),
// and a pbuffer of the asked size is drawn into, as the surfaceless EGL
// pbuffer is on Linux. Without the extensions the hidden window's back
// buffer is drawn into instead, which is as large as the window could be
// made.
#include "snap/offscreen/offscreen_context.h"

#include <windows.h>

#include <GL/gl.h>

#include <cstdio>

namespace {

// From WGL_ARB_pixel_format and WGL_ARB_pbuffer (no header of mingw-w64
// carries them).
constexpr int WGL_DRAW_TO_PBUFFER_ARB = 0x202D;
constexpr int WGL_SUPPORT_OPENGL_ARB = 0x2010;
constexpr int WGL_ACCELERATION_ARB = 0x2003;
constexpr int WGL_FULL_ACCELERATION_ARB = 0x2027;
constexpr int WGL_PIXEL_TYPE_ARB = 0x2013;
constexpr int WGL_TYPE_RGBA_ARB = 0x202B;
constexpr int WGL_RED_BITS_ARB = 0x2015;
constexpr int WGL_GREEN_BITS_ARB = 0x2017;
constexpr int WGL_BLUE_BITS_ARB = 0x2019;
constexpr int WGL_ALPHA_BITS_ARB = 0x201B;
constexpr int WGL_DEPTH_BITS_ARB = 0x2022;
constexpr int WGL_STENCIL_BITS_ARB = 0x2023;
constexpr int WGL_SAMPLES_ARB = 0x2042;  // WGL_ARB_multisample
constexpr int WGL_DOUBLE_BUFFER_ARB = 0x2011;

DECLARE_HANDLE(HPBUFFERARB);
using ChoosePixelFormatArb = BOOL(WINAPI*)(HDC, const int*, const FLOAT*, UINT, int*, UINT*);
using GetPixelFormatAttribArb = BOOL(WINAPI*)(HDC, int, int, UINT, const int*, int*);
using CreatePbufferArb = HPBUFFERARB(WINAPI*)(HDC, int, int, int, const int*);
using GetPbufferDcArb = HDC(WINAPI*)(HPBUFFERARB);
using ReleasePbufferDcArb = int(WINAPI*)(HPBUFFERARB, HDC);
using DestroyPbufferArb = BOOL(WINAPI*)(HPBUFFERARB);

constexpr wchar_t kWindowClass[] = L"TessellavoraquinthOffscreen";

// The hidden windows' class, registered once for the process.
bool RegisterWindowClass() {
  static const bool registered = [] {
    WNDCLASSW wc = {};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kWindowClass;
    return RegisterClassW(&wc) != 0;
  }();
  return registered;
}

template <typename Function>
Function Load(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

}  // namespace

struct OffscreenContext::Handles {
  HWND window = nullptr;
  HDC windowDc = nullptr;
  HGLRC windowContext = nullptr;  // the hidden window's, which loads the extensions
  HPBUFFERARB pbuffer = nullptr;
  HDC pbufferDc = nullptr;
  HGLRC context = nullptr;  // the one drawn with: the pbuffer's, or the window's
  HDC dc = nullptr;         // the device context drawn into
  ReleasePbufferDcArb releasePbufferDc = nullptr;
  DestroyPbufferArb destroyPbuffer = nullptr;
};

OffscreenContext::OffscreenContext(int width, int height, bool alpha)
    : width_(width), height_(height), alpha_(alpha), handles_(std::make_unique<Handles>()) {
  ok_ = Create();
}

bool OffscreenContext::Fail(const std::string& what) {
  char code[16];
  std::snprintf(code, sizeof code, "%lu", static_cast<unsigned long>(GetLastError()));
  error_ = what + " (Windows error " + code + ")";
  return false;
}

bool OffscreenContext::Create() {
  Handles& h = *handles_;
  if (width_ < 1 || height_ < 1) return Fail("framebuffer size below 1");
  if (!RegisterWindowClass()) return Fail("RegisterClassW failed");

  // Never shown; its size is what the fallback can draw.
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  RECT frame = {0, 0, width_, height_};
  AdjustWindowRect(&frame, style, FALSE);
  h.window = CreateWindowExW(0, kWindowClass, L"", style, 0, 0, frame.right - frame.left,
                             frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!h.window) return Fail("CreateWindowExW failed");
  h.windowDc = GetDC(h.window);
  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cAlphaBits = alpha_ ? 8 : 0;
  pfd.cDepthBits = 24;
  pfd.iLayerType = PFD_MAIN_PLANE;
  const int windowFormat = ChoosePixelFormat(h.windowDc, &pfd);
  if (windowFormat == 0 || !SetPixelFormat(h.windowDc, windowFormat, &pfd))
    return Fail("no pixel format for the hidden window");
  h.windowContext = wglCreateContext(h.windowDc);
  if (!h.windowContext) return Fail("wglCreateContext failed");
  if (!wglMakeCurrent(h.windowDc, h.windowContext)) return Fail("wglMakeCurrent failed");

  auto choosePixelFormat = Load<ChoosePixelFormatArb>("wglChoosePixelFormatARB");
  auto getAttrib = Load<GetPixelFormatAttribArb>("wglGetPixelFormatAttribivARB");
  auto createPbuffer = Load<CreatePbufferArb>("wglCreatePbufferARB");
  auto getPbufferDc = Load<GetPbufferDcArb>("wglGetPbufferDCARB");
  h.releasePbufferDc = Load<ReleasePbufferDcArb>("wglReleasePbufferDCARB");
  h.destroyPbuffer = Load<DestroyPbufferArb>("wglDestroyPbufferARB");
  if (choosePixelFormat && getAttrib && createPbuffer && getPbufferDc && h.releasePbufferDc && h.destroyPbuffer) {
    // The viewer's window has 8 bits a colour channel and no alpha; a
    // transparent picture needs 8. Single-buffered: the picture is read
    // from the buffer it is drawn into.
    const int attribs[] = {WGL_DRAW_TO_PBUFFER_ARB, TRUE, WGL_SUPPORT_OPENGL_ARB, TRUE,
                           WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB,
                           WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB, WGL_DOUBLE_BUFFER_ARB, FALSE,
                           WGL_RED_BITS_ARB, 8, WGL_GREEN_BITS_ARB, 8, WGL_BLUE_BITS_ARB, 8,
                           WGL_ALPHA_BITS_ARB, alpha_ ? 8 : 0, WGL_DEPTH_BITS_ARB, 24, 0};
    int formats[256];
    UINT count = 0;
    if (!choosePixelFormat(h.windowDc, attribs, nullptr, 256, formats, &count)) count = 0;
    // The list asks at least, not exactly: the one the surfaceless EGL
    // config is on Linux, 8 bits a colour channel, the alpha asked, depth
    // 24, no stencil and one sample, so that the pictures are the same;
    // failing that, the first with the colour and alpha.
    const int asked[] = {WGL_RED_BITS_ARB, WGL_ALPHA_BITS_ARB, WGL_DEPTH_BITS_ARB, WGL_STENCIL_BITS_ARB,
                         WGL_SAMPLES_ARB};
    int format = 0;
    for (const bool exact : {true, false}) {
      for (UINT i = 0; i < count && format == 0; ++i) {
        int bits[5] = {0, 0, 0, 0, 0};
        // A driver without multisampling knows no WGL_SAMPLES_ARB: asked without it.
        if (!getAttrib(h.windowDc, formats[i], 0, 5, asked, bits) &&
            !getAttrib(h.windowDc, formats[i], 0, 4, asked, bits))
          continue;
        const bool colour = bits[0] == 8 && bits[1] == (alpha_ ? 8 : 0);
        if (colour && (!exact || (bits[2] == 24 && bits[3] == 0 && bits[4] <= 1))) format = formats[i];
      }
    }
    if (format != 0) {
      const int none[] = {0};
      h.pbuffer = createPbuffer(h.windowDc, format, width_, height_, none);
    }
    if (h.pbuffer) h.pbufferDc = getPbufferDc(h.pbuffer);
    if (h.pbufferDc) h.context = wglCreateContext(h.pbufferDc);
    if (h.context) h.dc = h.pbufferDc;
  }
  if (!h.context) {
    // No pbuffer: the hidden window's back buffer, which must be as large
    // as the picture.
    RECT client = {};
    GetClientRect(h.window, &client);
    if (client.right < width_ || client.bottom < height_)
      return Fail("no WGL pbuffer, and the hidden window is smaller than the picture");
    h.context = h.windowContext;
    h.windowContext = nullptr;
    h.dc = h.windowDc;
  }
  if (!wglMakeCurrent(h.dc, h.context)) return Fail("wglMakeCurrent failed");
  // The fallback draws into, and reads from, the back buffer, as
  // glReadBuffer's default for a double-buffered context is.
  glViewport(0, 0, width_, height_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  return true;
}

bool OffscreenContext::MakeCurrent() {
  if (!ok_) return false;
  return wglMakeCurrent(handles_->dc, handles_->context) == TRUE;
}

OffscreenContext::~OffscreenContext() {
  Handles& h = *handles_;
  // Wine 8 copies a pbuffer with alpha to the X server once its context is
  // no longer current, which fails there (BadMatch) and ends the process
  // with status 1. Such a context is the picture command's one alone, made
  // once: it is left to the process's end, which frees it.
  if (alpha_ && h.pbuffer) return;
  wglMakeCurrent(nullptr, nullptr);
  if (h.context) wglDeleteContext(h.context);
  if (h.pbufferDc) h.releasePbufferDc(h.pbuffer, h.pbufferDc);
  if (h.pbuffer) h.destroyPbuffer(h.pbuffer);
  if (h.windowContext) wglDeleteContext(h.windowContext);
  if (h.windowDc) ReleaseDC(h.window, h.windowDc);
  if (h.window) DestroyWindow(h.window);
}
