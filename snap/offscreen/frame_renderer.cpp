#include "snap/offscreen/frame_renderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "scene/viewport.h"
#include "snap/figure/vector_scene.h"
#include "snap/figure/view_projection.h"
#include "snap/offscreen/text_overlay.h"

namespace {

// Element i (from 1) of the van der Corput sequence in base: sample
// positions that spread evenly over the pixel for any count.
double Radical(int i, int base) {
  double value = 0.0, weight = 1.0 / base;
  for (; i > 0; i /= base, weight /= base) value += weight * (i % base);
  return value;
}

// Where nothing was drawn the depth is still the cleared 1: a rectangle on
// the far plane that passes the depth test only there sets those samples
// to transparent black, so that averaging samples gives colours weighted
// by coverage (premultiplied) and an alpha that is the coverage.
// The whole framebuffer, the colour bar's strip too.
void ClearBackgroundSamples(int width, int height) {
  glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT);
  glViewport(0, 0, width, height);
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex3f(-1.0f, -1.0f, 1.0f);
  glVertex3f(1.0f, -1.0f, 1.0f);
  glVertex3f(1.0f, 1.0f, 1.0f);
  glVertex3f(-1.0f, 1.0f, 1.0f);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

}  // namespace

FrameRenderer::FrameRenderer(Snapshot& snapshot, OffscreenContext& context, const RenderSettings& settings,
                             double spin, double tilt, double zoom, bool perspective)
    : snapshot_(snapshot), context_(context), settings_(settings) {
  surfaceWidth_ = context.width() - (settings.bar ? settings.bar->width() : 0);
  // The bar's columns are cleared with the scene and then painted over.
  glViewport(0, 0, surfaceWidth_, context.height());
  snapshot.Pose(static_cast<double>(surfaceWidth_) / context.height(), spin, tilt, zoom, perspective);
  const double fontSize = FigureFontSize(context.height());
  if (settings.axes) {
    axes_ = MakeAxes(ViewProjection(snapshot.camera(), surfaceWidth_, context.height()), settings.ranges, fontSize);
    texts_ = axes_.labels;
  }
  if (!settings.title.empty()) texts_.push_back(TitleText(settings.title, surfaceWidth_, fontSize));
  snapshot.SetLook(settings.look, settings.axes ? &axes_.lines : nullptr, FigureLineWidth(context.height()));
}

double FigureFontSize(int height) { return std::max(8.0, 14.0 * height / kViewportHeight); }
double FigureLineWidth(int height) {
  return std::max(1.0, std::round(static_cast<double>(height) / kViewportHeight));
}

std::vector<unsigned char> FrameRenderer::DrawSamples(double time) {
  const int n = settings_.samples;
  if (n == 1) {
    DrawInContext(time);
    return context_.ReadPixels();
  }
  snapshot_.Evaluate(time);
  std::vector<std::uint16_t> sum;
  for (int i = 1; i <= n; ++i) {
    // Pixel offsets within -0.5..0.5, as device coordinates.
    const double dx = 2.0 * (Radical(i, 2) - 0.5) / surfaceWidth_;
    const double dy = 2.0 * (Radical(i, 3) - 0.5) / context_.height();
    snapshot_.DrawShifted(dx, dy);
    if (settings_.transparent) ClearBackgroundSamples(context_.width(), context_.height());
    const std::vector<unsigned char> pixels = context_.ReadPixels();
    if (sum.empty()) sum.assign(pixels.size(), 0);
    for (std::size_t k = 0; k < pixels.size(); ++k) sum[k] = static_cast<std::uint16_t>(sum[k] + pixels[k]);
  }
  std::vector<unsigned char> rgba(sum.size());
  for (std::size_t p = 0; p < sum.size(); p += 4) {
    const unsigned alpha = sum[p + 3];
    for (int c = 0; c < 3; ++c) {
      // Opaque: the mean. Transparent: the colour of the covered samples
      // alone (each sample's colour is 0 where its alpha is), as straight
      // alpha wants it.
      const unsigned value = sum[p + c];
      unsigned out = 0;
      if (!settings_.transparent) {
        out = (value + n / 2) / n;
      } else if (alpha > 0) {
        out = (value * 255 + alpha / 2) / alpha;
      }
      rgba[p + c] = static_cast<unsigned char>(out > 255 ? 255 : out);
    }
    rgba[p + 3] = static_cast<unsigned char>((alpha + n / 2) / n);
  }
  return rgba;
}

void FrameRenderer::DrawInContext(double time) {
  snapshot_.Draw(time);
  if (settings_.transparent) ClearBackgroundSamples(context_.width(), context_.height());
}

Frame FrameRenderer::Draw(int index, double time) {
  Frame frame;
  frame.index = index;
  frame.width = context_.width();
  frame.height = context_.height();
  frame.rgba = DrawSamples(time);
  if (settings_.bar) settings_.bar->PaintInto(frame);
  if (settings_.font) PaintTexts(texts_, *settings_.font, frame);
  return frame;
}
