// The box drawn round the surface with --axes: its edges and ticks, in the
// drawn space (x, y and height each -1..1), and the tick numbers and axis
// names in the picture's pixels, placed outside the box as the view shows it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "snap/figure/drawing.h"
#include "snap/figure/view_projection.h"

// The real values at either end of each side of the box.
struct AxisRanges {
  double x[2] = {-1.0, 1.0};
  double y[2] = {-1.0, 1.0};
  double z[2] = {-1.0, 1.0};
};

// A line from (0, 1, 2) to (3, 4, 5).
using Segment = std::array<double, 6>;

struct AxesDrawing {
  std::vector<Segment> lines;
  std::vector<DrawnText> labels;
};

// Round values (1, 2 or 5 times a power of ten apart) from low to high,
// about five of them, the ends included when they are round.
std::vector<double> RoundTicks(double low, double high);

// v as a tick's number: "%g" of it, a value within rounding of 0 as 0, a
// true minus sign (U+2212).
std::string TickLabel(double v, double step);

// The box, its ticks and labels for a view; fontSize in pixels.
AxesDrawing MakeAxes(const ViewProjection& view, const AxisRanges& ranges, double fontSize);

// The ink of the axes and texts.
inline constexpr Rgb kAxisInk = {40, 40, 40};
