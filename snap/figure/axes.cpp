#include "snap/figure/axes.h"

#include <cmath>
#include <cstdio>

namespace {

// Lengths in the drawn space, whose box is 2 wide.
constexpr double kTick = 0.05;
constexpr double kLabelGap = 0.16;
constexpr double kNameGap = 0.36;

double Step(double low, double high) {
  const double span = high - low;
  const double rough = span / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  const double m = rough / power;
  return (m < 1.5 ? 1.0 : m < 3.5 ? 2.0 : m < 7.5 ? 5.0 : 10.0) * power;
}

double Unit(double v, const double range[2]) { return -1.0 + 2.0 * (v - range[0]) / (range[1] - range[0]); }

struct Axis {
  int along;           // 0 x, 1 y, 2 z
  double at[3];        // the edge's fixed coordinates (the one along is unused)
  double outward[3];   // away from the box, for ticks and labels
  const double* range;
  const char* name;
};

DrawnText Text(const ViewProjection& view, const double p[3], const std::string& text, double size) {
  const ScreenPoint s = view.Project(p);
  // The text's middle on the point: its baseline a third of its size below.
  return DrawnText{s.x, s.y + size * 0.35, 0.5, size, text, kAxisInk};
}

}  // namespace

std::vector<double> RoundTicks(double low, double high) {
  std::vector<double> ticks;
  if (!(high > low)) return ticks;
  const double step = Step(low, high);
  const double slack = step * 1e-9;
  for (double k = std::ceil((low - slack) / step); k * step <= high + slack; k += 1.0) ticks.push_back(k * step);
  return ticks;
}

std::string TickLabel(double v, double step) {
  if (std::fabs(v) < step * 1e-6) v = 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  std::string label = text;
  if (label[0] == '-') label = "\xe2\x88\x92" + label.substr(1);
  return label;
}

AxesDrawing MakeAxes(const ViewProjection& view, const AxisRanges& ranges, double fontSize) {
  AxesDrawing out;
  // The twelve edges.
  for (int a = 0; a < 3; ++a) {
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    for (int i = 0; i < 4; ++i) {
      Segment s{};
      s[b] = s[3 + b] = (i & 1) ? 1.0 : -1.0;
      s[c] = s[3 + c] = (i & 2) ? 1.0 : -1.0;
      s[a] = -1.0;
      s[3 + a] = 1.0;
      out.lines.push_back(s);
    }
  }
  // The x and y ticks on the bottom edges nearest the eye (lowest on the
  // screen), the z ticks on the vertical edge farthest left.
  auto screen = [&view](double x, double y, double z) {
    const double p[3] = {x, y, z};
    return view.Project(p);
  };
  const double yEdge = screen(0, -1, -1).y >= screen(0, 1, -1).y ? -1.0 : 1.0;
  const double xEdge = screen(-1, 0, -1).y >= screen(1, 0, -1).y ? -1.0 : 1.0;
  double zx = -1.0, zy = -1.0, left = 1e300;
  for (int i = 0; i < 4; ++i) {
    const double x = (i & 1) ? 1.0 : -1.0, y = (i & 2) ? 1.0 : -1.0;
    const double sx = screen(x, y, 0).x;
    if (sx < left) {
      left = sx;
      zx = x;
      zy = y;
    }
  }
  // A z edge's outward: away from the box's centre in x and y, halved.
  const double zOut = std::sqrt(0.5);
  const Axis axes[3] = {
      {0, {0, yEdge, -1}, {0, yEdge, 0}, ranges.x, "x"},
      {1, {xEdge, 0, -1}, {xEdge, 0, 0}, ranges.y, "y"},
      {2, {zx, zy, 0}, {zx * zOut, zy * zOut, 0}, ranges.z, "z"},
  };
  for (const Axis& axis : axes) {
    const std::vector<double> ticks = RoundTicks(axis.range[0], axis.range[1]);
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1.0;
    for (double v : ticks) {
      double p[3] = {axis.at[0], axis.at[1], axis.at[2]};
      p[axis.along] = Unit(v, axis.range);
      Segment s{};
      for (int k = 0; k < 3; ++k) {
        s[k] = p[k];
        s[3 + k] = p[k] + axis.outward[k] * kTick;
      }
      out.lines.push_back(s);
      double q[3];
      for (int k = 0; k < 3; ++k) q[k] = p[k] + axis.outward[k] * kLabelGap;
      out.labels.push_back(Text(view, q, TickLabel(v, step), fontSize));
    }
    double m[3] = {axis.at[0], axis.at[1], axis.at[2]};
    m[axis.along] = 0.0;
    for (int k = 0; k < 3; ++k) m[k] += axis.outward[k] * kNameGap;
    out.labels.push_back(Text(view, m, axis.name, fontSize));
  }
  return out;
}
