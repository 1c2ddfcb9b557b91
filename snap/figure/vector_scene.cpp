#include "snap/figure/vector_scene.h"

#include <algorithm>
#include <cmath>

namespace {

// Pieces an edge of the box is cut into, so that each is hidden or shown
// by the facets nearest it.
constexpr int kEdgePieces = 16;
// In the drawn space, where the viewer's facets are 0.025 wide.
constexpr double kLineAhead = 0.03;

unsigned char Byte(double unit) {
  return static_cast<unsigned char>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

// Each facet is widened by this many pixels round its middle, so that
// antialiased neighbours overlap and leave no seam of background between
// them; cheaper than outlining each, and the nearer facet still covers.
constexpr double kOverlap = 0.35;

void Widen(DrawnShape& s) {
  double cx = 0.0, cy = 0.0;
  for (int k = 0; k < s.corners; ++k) {
    cx += s.x[k];
    cy += s.y[k];
  }
  cx /= s.corners;
  cy /= s.corners;
  for (int k = 0; k < s.corners; ++k) {
    const double dx = s.x[k] - cx, dy = s.y[k] - cy;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) continue;
    s.x[k] += dx / length * kOverlap;
    s.y[k] += dy / length * kOverlap;
  }
}

struct Painted {
  double depth;
  DrawnShape shape;
};

}  // namespace

DrawnText TitleText(const std::string& title, int width, double fontSize) {
  const double size = fontSize * 1.25;
  return DrawnText{width * 0.5, size * 1.5, 0.5, size, title, kAxisInk};
}

Drawing DrawVectorScene(const std::vector<Facet>& facets, const ViewProjection& view, const FigureDecor& decor,
                        int width, int height, bool transparent, const Rgb& background) {
  Drawing d;
  d.width = width;
  d.height = height;
  d.background = !transparent;
  d.backgroundRgb = background;

  std::vector<Painted> painted;
  painted.reserve(facets.size() + 256);
  for (const Facet& f : facets) {
    Painted p{0.0, {}};
    p.shape.corners = f.corners;
    // Flat: the mean of the corners' lit colours, which GL blends across
    // the triangle.
    double sum[3] = {0.0, 0.0, 0.0};
    const double eyeZ = view.EyeZ(f.normal);
    for (int k = 0; k < f.corners; ++k) {
      const ScreenPoint s = view.Project(f.p[k]);
      p.shape.x[k] = s.x;
      p.shape.y[k] = s.y;
      p.depth += s.depth;
      double lit[3];
      LitColor(f.rgb[k], eyeZ, lit);
      for (int c = 0; c < 3; ++c) {
        sum[c] += lit[c];
        p.shape.cornerRgb[k][c] = Byte(lit[c]);
      }
    }
    p.depth /= f.corners;
    Widen(p.shape);
    for (int c = 0; c < 3; ++c) p.shape.rgb[c] = Byte(sum[c] / f.corners);
    painted.push_back(p);
  }
  AxesDrawing axes;
  if (decor.axes) {
    axes = MakeAxes(view, decor.ranges, decor.fontSize);
    for (const Segment& s : axes.lines) {
      const double length = std::fabs(s[3] - s[0]) + std::fabs(s[4] - s[1]) + std::fabs(s[5] - s[2]);
      const int pieces = length > 1.0 ? kEdgePieces : 1;
      for (int i = 0; i < pieces; ++i) {
        double a[3], b[3];
        for (int k = 0; k < 3; ++k) {
          a[k] = s[k] + (s[3 + k] - s[k]) * i / pieces;
          b[k] = s[k] + (s[3 + k] - s[k]) * (i + 1) / pieces;
        }
        const ScreenPoint pa = view.Project(a), pb = view.Project(b);
        Painted p{(pa.depth + pb.depth) * 0.5, {}};
        p.shape.corners = 2;
        p.shape.x[0] = pa.x;
        p.shape.y[0] = pa.y;
        p.shape.x[1] = pb.x;
        p.shape.y[1] = pb.y;
        p.shape.rgb = kAxisInk;
        p.shape.lineWidth = decor.lineWidth;
        // A line on the surface's edge is drawn over the facets beside it,
        // whose middles lie up to a facet's width inside.
        p.depth -= kLineAhead;
        painted.push_back(p);
      }
    }
  }
  std::stable_sort(painted.begin(), painted.end(),
                   [](const Painted& a, const Painted& b) { return a.depth > b.depth; });
  d.shapes.reserve(painted.size() + decor.barShapes.size());
  for (const Painted& p : painted) d.shapes.push_back(p.shape);
  for (const DrawnShape& s : decor.barShapes) d.shapes.push_back(s);
  d.ramp = decor.ramp;
  d.texts = axes.labels;
  d.texts.insert(d.texts.end(), decor.barTexts.begin(), decor.barTexts.end());
  if (!decor.title.empty()) d.texts.push_back(TitleText(decor.title, view.width(), decor.fontSize));
  return d;
}
