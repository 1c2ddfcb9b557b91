#include "snap/mesh/surface_mesh.h"

#include <cmath>

bool FitsMeshFile(double v, bool singlePrecision) {
  return singlePrecision ? std::isfinite(static_cast<float>(v)) : std::isfinite(v);
}

bool TakeSurfaceMesh(const SurfaceSource& source, SurfaceMesh& mesh, bool singlePrecision) {
  if (source.coordConnOffset != source.valueConnOffset || source.coords.count != source.values.count)
    return false;
  mesh = SurfaceMesh();
  const int nodes = source.coords.count;
  mesh.nodeCount = nodes;

  // Node number -> vertex number; -1 for a node without a finite value.
  std::vector<int> vertexOf(static_cast<size_t>(nodes), -1);
  mesh.xyz.reserve(static_cast<size_t>(nodes) * 3);
  for (int i = 0; i < nodes; ++i) {
    const double z = source.values.at(i)[0];
    const double* xy = source.coords.at(i);
    if (!FitsMeshFile(z, singlePrecision) || !FitsMeshFile(xy[0], singlePrecision) ||
        !FitsMeshFile(xy[1], singlePrecision)) {
      ++mesh.skippedNodes;
      if (std::isfinite(z) && std::isfinite(xy[0]) && std::isfinite(xy[1])) ++mesh.unfitNodes;
      continue;
    }
    vertexOf[static_cast<size_t>(i)] = mesh.vertexCount();
    mesh.xyz.insert(mesh.xyz.end(), {xy[0], xy[1], z});
  }

  mesh.corners.reserve(static_cast<size_t>(source.elemCount) * 3);
  for (int e = 0; e < source.elemCount; ++e) {
    const int* row = source.elemValues + static_cast<long>(e) * source.rowLen + source.coordConnOffset;
    // A corner left unset skips the triangle before it is read; set anyway,
    // as GCC 12 cannot see that (-Wmaybe-uninitialized).
    int v[3] = {-1, -1, -1};
    bool drawn = true, finite = true;
    for (int k = 0; k < 3; ++k) {
      // The viewer skips a triangle whose node lies outside the array.
      if (row[k] < 0 || row[k] >= nodes) drawn = false;
      else if ((v[k] = vertexOf[static_cast<size_t>(row[k])]) < 0) finite = false;
    }
    if (!drawn) continue;
    if (!finite) {
      ++mesh.skippedTriangles;
      continue;
    }
    mesh.corners.insert(mesh.corners.end(), {v[0], v[1], v[2]});
  }
  return true;
}
