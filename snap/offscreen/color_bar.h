// The colour scale of --colorbar: the viewer's ramp (render/value_color.h),
// or the scale --palette and --crange give, from its lowest value at the
// bottom to its highest at the top, unlit, as a bar in a strip at the
// picture's right, with ticks and labelled values; as pixels, or as
// vectors for a drawing.
#pragma once

#include <string>
#include <vector>

#include "snap/figure/color_map.h"
#include "snap/figure/vector_scene.h"
#include "snap/picture/frame_writer.h"

class ColorBar {
 public:
  // The strip for pictures of that height, its labels in the font at
  // fontPath; false with the reason (strerror's text) when the font cannot be read.
  bool Make(int height, const std::string& fontPath, std::string* error, const ColorScale& scale = {});

  int width() const { return width_; }
  // Lays the strip over the frame's right-most columns, which hold the
  // scene's background.
  void PaintInto(Frame& frame) const;
  // The same strip as vectors into decor, its left edge at x = left.
  void DrawInto(FigureDecor& decor, double left) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<unsigned char> rgba_;  // bottom row first, as the frames
  // The layout, rows from the top.
  ColorScale scale_;
  int barLeft_ = 0, barTop_ = 0, barRows_ = 0, barWidth_ = 0, tick_ = 0, gap_ = 0;
  double fontHeight_ = 0.0;
  int ascent_ = 0;
};
