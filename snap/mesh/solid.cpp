#include "snap/mesh/solid.h"

#include <algorithm>
#include <vector>

namespace {

// The rectangle's sides, from the vertices' extremes: its border vertices
// are those with an extreme x or y, and a triangle edge along the border
// has both ends on the same side.
struct Sides {
  double minX, maxX, minY, maxY;

  bool Along(const double* a, const double* b) const {
    return (a[0] == minX && b[0] == minX) || (a[0] == maxX && b[0] == maxX) ||
           (a[1] == minY && b[1] == minY) || (a[1] == maxY && b[1] == maxY);
  }
};

Sides FindSides(const std::vector<double>& xyz) {
  Sides s{xyz[0], xyz[0], xyz[1], xyz[1]};
  for (size_t i = 0; i < xyz.size(); i += 3) {
    s.minX = std::min(s.minX, xyz[i]);
    s.maxX = std::max(s.maxX, xyz[i]);
    s.minY = std::min(s.minY, xyz[i + 1]);
    s.maxY = std::max(s.maxY, xyz[i + 1]);
  }
  return s;
}

}  // namespace

void CloseSolid(SurfaceMesh& mesh, double base) {
  if (mesh.xyz.empty()) return;
  const Sides sides = FindSides(mesh.xyz);
  const int top = mesh.vertexCount();
  const int triangles = mesh.triangleCount();

  // The bottom is a fan about the rectangle's centre: the rectangle is
  // convex, so no fan triangle overlaps another.
  const int centre = top;
  mesh.xyz.insert(mesh.xyz.end(), {(sides.minX + sides.maxX) / 2, (sides.minY + sides.maxY) / 2, base});

  // Border vertex -> its copy on the base plane, made when first met.
  std::vector<int> below(static_cast<size_t>(top), -1);
  auto Below = [&](int v) {
    int& b = below[static_cast<size_t>(v)];
    if (b < 0) {
      b = mesh.vertexCount();
      const double* p = &mesh.xyz[static_cast<size_t>(v) * 3];
      mesh.xyz.insert(mesh.xyz.end(), {p[0], p[1], base});
    }
    return b;
  };

  for (int t = 0; t < triangles; ++t) {
    for (int k = 0; k < 3; ++k) {
      // The border edge a -> b runs counter-clockwise about the surface;
      // the wall and the bottom take it the other way.
      const int a = mesh.corners[static_cast<size_t>(t) * 3 + k];
      const int b = mesh.corners[static_cast<size_t>(t) * 3 + (k + 1) % 3];
      if (!sides.Along(&mesh.xyz[static_cast<size_t>(a) * 3], &mesh.xyz[static_cast<size_t>(b) * 3]))
        continue;
      const int a0 = Below(a), b0 = Below(b);
      mesh.corners.insert(mesh.corners.end(), {b, a, a0, b, a0, b0, centre, b0, a0});
    }
  }
}
