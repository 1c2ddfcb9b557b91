/*
 * Cuts the surface's triangles into coloured facets, and finds the range of its values. MakeFacets
 * sets each triangle's corners at their drawn heights, takes the normal, then clips at the top and
 * at the bottom. The real value travels with each corner through the clipping, so a cut corner
 * gets the colour of its own value.
 */
#include "snap/figure/surface_look.h"

#include <cmath>

#include "render/tri_normal.h"

namespace {

// A corner while clipping: drawn position and real value.
struct Corner {
  double p[3];
  double value;
};

// Keeps the part of polygon in (n corners) on the side sign * (z - limit)
// <= 0, Sutherland-Hodgman; returns the corners in out.
int ClipAt(const Corner* in, int n, double limit, double sign, Corner* out) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % n];
    // Signed distances from the limit: positive is outside, zero counts as inside.
    const double da = sign * (a.p[2] - limit), db = sign * (b.p[2] - limit);
    if (da <= 0.0) out[m++] = a;
    // Strict on both sides: a corner exactly on the limit was kept above and must not add a
    // second, equal one.
    if ((da < 0.0 && db > 0.0) || (da > 0.0 && db < 0.0)) {
      // Heights 0.5 and 1.5 at limit 1 give da -0.5, db 0.5 and f 0.5.
      const double f = da / (da - db);
      Corner c;
      for (int k = 0; k < 3; ++k) c.p[k] = a.p[k] + (b.p[k] - a.p[k]) * f;
      // Set exactly, free of the interpolation's rounding.
      c.p[2] = limit;
      c.value = a.value + (b.value - a.value) * f;
      out[m++] = c;
    }
  }
  return m;
}

}  // namespace

void MakeFacets(const SurfaceSource& source, const SurfaceLook& look, std::vector<Facet>* out) {
  out->clear();
  out->reserve(static_cast<std::size_t>(source.elemCount));
  double p[3][3];
  for (int e = 0; e < source.elemCount; ++e) {
    if (!TriangleCorners(source, e, p)) continue;
    if (!std::isfinite(p[0][2]) || !std::isfinite(p[1][2]) || !std::isfinite(p[2][2])) continue;
    // Each clip adds at most one corner to a convex polygon: 3, then 4, then 5.
    Corner a[5], b[5];
    for (int k = 0; k < 3; ++k) {
      a[k] = Corner{{p[k][0], p[k][1], look.height.Drawn(p[k][2])}, p[k][2]};
    }
    Facet facet;
    const double q[3][3] = {{a[0].p[0], a[0].p[1], a[0].p[2]},
                            {a[1].p[0], a[1].p[1], a[1].p[2]},
                            {a[2].p[0], a[2].p[1], a[2].p[2]}};
    // Taken before clipping, which overwrites a.
    TriNormal(facet.normal, q[0], q[1], q[2]);
    int n = 3;
    const Corner* kept = a;
    if (look.height.maps) {
      n = ClipAt(a, n, 1.0, 1.0, b);
      // The result lands back in a, so kept is right with or without clipping.
      n = ClipAt(b, n, -1.0, -1.0, a);
      // A triangle that only touches a limit leaves one or two corners.
      if (n < 3) continue;
    }
    facet.corners = n;
    for (int k = 0; k < n; ++k) {
      for (int c = 0; c < 3; ++c) facet.p[k][c] = kept[k].p[c];
      look.color.Color(facet.rgb[k], kept[k].value);
    }
    out->push_back(facet);
  }
}

bool FiniteValueRange(const SurfaceSource& source, double* low, double* high) {
  bool any = false;
  for (int i = 0; i < source.values.count; ++i) {
    const double v = source.values.at(i)[0];
    if (!std::isfinite(v)) continue;
    // The first finite value sets both ends, so what the caller left in them is never read; with
    // none they stay untouched.
    if (!any || v < *low) *low = v;
    if (!any || v > *high) *high = v;
    any = true;
  }
  return any;
}
