/*
 * Settles the spans of the height and colour scales and gathers them with the x and y ranges;
 * PlaceMesh separately moves a mesh to its real coordinates. An auto range evaluates the snapshot
 * at every frame time and leaves it at the last one, so a caller must evaluate again for the frame
 * it wants.
 */
#include "snap/cli/figure_setup.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The least and greatest finite value over every frame; -1..1 when there
// is none, and one either side of a single value.
PlotRange AutoRange(const SnapOptions& o, Snapshot& snapshot) {
  bool any = false;
  double low = 0.0, high = 0.0;
  for (double t : FrameTimes(o)) {
    snapshot.Evaluate(t);
    SurfaceSource source;
    double l = 0.0, h = 0.0;
    if (!snapshot.Surface(source) || !FiniteValueRange(source, &l, &h)) continue;
    if (!any || l < low) low = l;
    if (!any || h > high) high = h;
    any = true;
  }
  if (!any) return PlotRange{};
  // Keeps the span from being zero wide: a surface flat at 3 gets 2..4.
  if (!(low < high)) return PlotRange{low - 1.0, high + 1.0};
  return PlotRange{low, high};
}

// The z and c calls share found, so the second auto scale reuses the first one's search; a search
// that itself ends at -1..1 is repeated with the same outcome.
PlotRange Resolve(const ValueRange& range, const SnapOptions& o, Snapshot& snapshot, PlotRange* found) {
  if (range.mode == RangeMode::kGiven) return range.range;
  if (range.mode == RangeMode::kViewers) return PlotRange{};
  // Both auto: one search.
  if (found->IsViewers()) *found = AutoRange(o, snapshot);
  return *found;
}

}  // namespace

FigureSetup MakeFigureSetup(const SnapOptions& o, Snapshot& snapshot) {
  FigureSetup setup;
  PlotRange found;  // -1..1 until searched
  const PlotRange z = Resolve(o.zRange, o, snapshot, &found);
  const PlotRange c = Resolve(o.cRange, o, snapshot, &found);
  setup.look.height.maps = o.zRange.mode != RangeMode::kViewers;
  setup.look.height.low = z.low;
  setup.look.height.high = z.high;
  setup.look.color.low = c.low;
  setup.look.color.high = c.high;
  if (o.palette) setup.look.color.map = o.palette;
  setup.ranges.x[0] = o.xRange.low;
  setup.ranges.x[1] = o.xRange.high;
  setup.ranges.y[0] = o.yRange.low;
  setup.ranges.y[1] = o.yRange.high;
  setup.ranges.z[0] = z.low;
  setup.ranges.z[1] = z.high;
  return setup;
}

bool PlaceMesh(const SnapOptions& o, SurfaceMesh& mesh, bool single) {
  if (o.xRange.IsViewers() && o.yRange.IsViewers() && o.scale == 1.0) return true;
  const double largest = single ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
  bool held = true;
  for (std::size_t i = 0; i + 2 < mesh.xyz.size(); i += 3) {
    mesh.xyz[i] = o.xRange.At(mesh.xyz[i]) * o.scale;
    mesh.xyz[i + 1] = o.yRange.At(mesh.xyz[i + 1]) * o.scale;
    mesh.xyz[i + 2] *= o.scale;
    // A NaN or infinite coordinate fails this test too, even with the double limit. The loop still
    // runs to the end, so the mesh is fully placed when false is returned.
    for (int k = 0; k < 3; ++k) held = held && std::fabs(mesh.xyz[i + k]) <= largest;
  }
  return held;
}
