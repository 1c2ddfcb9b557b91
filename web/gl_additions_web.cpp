// GL calls the compiler's legacy GL emulation lacks, as far as the program
// and the panel's drawing use them: double-precision vertices (GL takes
// them as floats anyway), the attribute stack (the enables, the
// blend function and the matrix mode are what the panel's drawing changes
// and restores), and bitmap text at the raster position, drawn by the page
// on a 2D layer over the canvas.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <emscripten.h>

#include <string>
#include <vector>

#include "web/gl_additions_web.h"

void* glutBitmap8By13 = nullptr;
void* glutBitmap9By15 = nullptr;
void* glutBitmapHelvetica12 = nullptr;
void* glutBitmapHelvetica18 = nullptr;

extern "C" void tv_web_current_colour(float* rgb);  // web/library_web.js

namespace {

constexpr GLenum kSavedCaps[] = {GL_BLEND,        GL_CULL_FACE,  GL_DEPTH_TEST, GL_LIGHTING,
                                 GL_SCISSOR_TEST, GL_TEXTURE_2D, GL_COLOR_MATERIAL};
constexpr int kCapCount = sizeof kSavedCaps / sizeof kSavedCaps[0];

struct Attributes {
  bool enabled[kCapCount];
  GLint blend_src, blend_dst, matrix_mode;
};
std::vector<Attributes> stack;

struct TextRun {
  float x, y;  // canvas pixels of the first character's origin, from the top-left
  float rgb[3];  // the current colour at the raster position, as GL takes it
  std::string text;
};
// Kept with their strings from frame to frame, so a frame allocates nothing.
std::vector<TextRun> runs;
size_t run_count = 0;
float raster[2] = {0, 0};


void start_run() {
  if (run_count == runs.size()) runs.emplace_back();
  TextRun& r = runs[run_count++];
  r.x = raster[0];
  r.y = raster[1];
  tv_web_current_colour(r.rgb);
  r.text.clear();
}

EM_JS(void, page_draw_text, (const char* text, float x, float y, float r, float g, float b), {
  if (Module['overlayText']) Module['overlayText'](UTF8ToString(text), x, y, [r, g, b]);
});
EM_JS(void, page_clear_text, (), {
  if (Module['overlayClear']) Module['overlayClear']();
});

}  // namespace

extern "C" {

void glPushAttrib(GLbitfield) {
  Attributes a;
  for (int i = 0; i < kCapCount; ++i) a.enabled[i] = glIsEnabled(kSavedCaps[i]);
  glGetIntegerv(GL_BLEND_SRC, &a.blend_src);
  glGetIntegerv(GL_BLEND_DST, &a.blend_dst);
  glGetIntegerv(GL_MATRIX_MODE, &a.matrix_mode);
  stack.push_back(a);
}

void glPopAttrib() {
  if (stack.empty()) return;
  const Attributes a = stack.back();
  stack.pop_back();
  for (int i = 0; i < kCapCount; ++i) {
    if (a.enabled[i]) {
      glEnable(kSavedCaps[i]);
    } else {
      glDisable(kSavedCaps[i]);
    }
  }
  glBlendFunc(a.blend_src, a.blend_dst);
  glMatrixMode(a.matrix_mode);
}

// The window position through the current matrices and viewport, as GL
// computes a raster position.
void glRasterPos2f(GLfloat x, GLfloat y) {
  GLfloat mv[16], pr[16];
  GLint vp[4];
  glGetFloatv(GL_MODELVIEW_MATRIX, mv);
  glGetFloatv(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  GLfloat eye[4], clip[4];
  for (int r = 0; r < 4; ++r) eye[r] = mv[r] * x + mv[4 + r] * y + mv[12 + r];
  for (int r = 0; r < 4; ++r)
    clip[r] = pr[r] * eye[0] + pr[4 + r] * eye[1] + pr[8 + r] * eye[2] + pr[12 + r] * eye[3];
  const float nx = clip[0] / clip[3], ny = clip[1] / clip[3];
  const int height = EM_ASM_INT({ return Module['canvas'].height; });
  raster[0] = vp[0] + (nx + 1.0f) * 0.5f * vp[2];
  raster[1] = height - (vp[1] + (ny + 1.0f) * 0.5f * vp[3]);
  start_run();
}

void glVertex3dv(const GLdouble* v) {
  glVertex3f(static_cast<GLfloat>(v[0]), static_cast<GLfloat>(v[1]), static_cast<GLfloat>(v[2]));
}

void glutBitmapCharacter(void*, int c) {
  if (run_count == 0) start_run();
  runs[run_count - 1].text += static_cast<char>(c);
}

}  // extern "C"

namespace web_gl {

void ShowText() {
  page_clear_text();
  for (size_t i = 0; i < run_count; ++i) {
    const TextRun& r = runs[i];
    page_draw_text(r.text.c_str(), r.x, r.y, r.rgb[0], r.rgb[1], r.rgb[2]);
  }
  run_count = 0;
}

}  // namespace web_gl
