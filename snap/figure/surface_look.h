// How the picture command shows the values: the height range drawn as the
// viewer's -1..1 (--zrange), clipped there, and the colour scale
// (--crange, --palette); and the surface cut into the facets so drawn.
#pragma once

#include <vector>

#include "render/surface_source.h"
#include "snap/figure/color_map.h"

// Values low..high drawn at heights -1..1; without maps, each value is its
// own height, unclipped, as the viewer draws it.
struct HeightScale {
  bool maps = false;
  double low = -1.0;
  double high = 1.0;

  double Drawn(double value) const { return maps ? -1.0 + 2.0 * (value - low) / (high - low) : value; }
  // The value drawn at height h.
  double Value(double h) const { return maps ? low + (h + 1.0) * 0.5 * (high - low) : h; }
};

struct SurfaceLook {
  HeightScale height;
  ColorScale color;

  // The viewer's own picture: drawn by its own renderer.
  bool IsViewers() const { return !height.maps && color.IsViewers(); }
};

// A triangle as drawn: its corners at their drawn heights, cut to the
// height range into a polygon of up to five corners, each with the colour
// of its value, and the flat normal of the whole triangle.
struct Facet {
  int corners = 0;
  double p[5][3];
  float rgb[5][3];
  double normal[3];
};

// Every triangle the viewer would draw, in its order, as facets into out
// (emptied first). Triangles with a value that is not finite are left
// out, as the mesh files leave them; so is a triangle wholly outside the
// height range.
void MakeFacets(const SurfaceSource& source, const SurfaceLook& look, std::vector<Facet>* out);

// The least and greatest finite value of the source; false when it has none.
bool FiniteValueRange(const SurfaceSource& source, double* low, double* high);
