// The colour scale of --colorbar: the viewer's ramp (render/value_color.h)
// from its lowest value at the bottom to its highest at the top, unlit, as
// a bar in a strip at the picture's right, with ticks and labelled values.
#pragma once

#include <string>
#include <vector>

#include "snap/picture/frame_writer.h"

class ColorBar {
 public:
  // The strip for pictures of that height, its labels in the font at
  // fontPath; false with the reason (strerror's text) when the font cannot be read.
  bool Make(int height, const std::string& fontPath, std::string* error);

  int width() const { return width_; }
  // Lays the strip over the frame's right-most columns, which hold the
  // scene's background.
  void PaintInto(Frame& frame) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<unsigned char> rgba_;  // bottom row first, as the frames
};
