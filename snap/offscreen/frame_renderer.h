// The frames of the picture command as they are encoded: the scene drawn
// once, or several times within each pixel for smooth edges (--samples),
// its background made transparent (--transparent), the colour bar beside
// it (--colorbar).
#pragma once

#include <string>
#include <vector>

#include "snap/figure/axes.h"
#include "snap/figure/surface_look.h"
#include "snap/offscreen/color_bar.h"
#include "snap/offscreen/label_font.h"
#include "snap/offscreen/offscreen_context.h"
#include "snap/picture/frame_writer.h"
#include "snap/offscreen/snapshot.h"

struct RenderSettings {
  int samples = 1;
  bool transparent = false;
  const ColorBar* bar = nullptr;  // none: the surface takes the whole width
  SurfaceLook look;
  // The box, its ticks and numbers (--axes) over the real ranges.
  bool axes = false;
  AxisRanges ranges;
  std::string title;
  // The font of the axes' numbers and the title; needed for either.
  const LabelFont* font = nullptr;
};

// The axes' and title's sizes for pictures of that height, in proportion
// to those of the viewer's viewport, as the colour bar's.
double FigureFontSize(int height);
double FigureLineWidth(int height);

class FrameRenderer {
 public:
  // Poses the snapshot's camera for the part of the context left of the bar.
  FrameRenderer(Snapshot& snapshot, OffscreenContext& context, const RenderSettings& settings,
                double spin, double tilt, double zoom, bool perspective);

  // Frame index at time t; with one sample and no transparency it is
  // exactly what Snapshot::Draw leaves in the context.
  Frame Draw(int index, double time);

  // Whether the picture is all in the context once drawn (one sample, no
  // bar), so that it can be read back a band of rows at a time.
  bool DrawsInContext() const { return settings_.samples == 1 && !settings_.bar && texts_.empty(); }
  // Leaves the picture at time t in the context; only when DrawsInContext.
  void DrawInContext(double time);

 private:
  std::vector<unsigned char> DrawSamples(double time);

  Snapshot& snapshot_;
  OffscreenContext& context_;
  RenderSettings settings_;
  int surfaceWidth_;
  AxesDrawing axes_;
  // The axes' labels and the title, laid over each frame.
  std::vector<DrawnText> texts_;
};
