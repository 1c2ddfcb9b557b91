// The evaluated surface as the mesh files hold it: a vertex (x, y, value)
// for each node whose value is finite (and, for a format of single
// precision, finite as a float too), and the triangles the viewer draws
// among them, in its order and with its corner order.
#pragma once

#include <vector>

#include "render/surface_source.h"

struct SurfaceMesh {
  std::vector<double> xyz;   // 3 per vertex
  std::vector<int> corners;  // 3 vertex numbers per triangle
  int nodeCount = 0;         // nodes of the model, with or without a vertex
  int skippedNodes = 0;      // nodes whose value is not finite (as kept): no vertex
  int unfitNodes = 0;        // those of them finite, but not as the file keeps them
  int skippedTriangles = 0;  // triangles touching them, left out

  int vertexCount() const { return static_cast<int>(xyz.size() / 3); }
  int triangleCount() const { return static_cast<int>(corners.size() / 3); }
};

// False when the source's corners do not locate coordinates and values
// through the same node numbers, as the program's one connectivity segment
// does (scene/surface_model.h): then a node would be no single vertex.
// singlePrecision: a node whose coordinates a float cannot hold (beyond
// about 3.4e38) has no vertex either, as the file could not keep them.
bool TakeSurfaceMesh(const SurfaceSource& source, SurfaceMesh& mesh, bool singlePrecision = false);

// Whether v is finite, and finite as a float too when singlePrecision.
bool FitsMeshFile(double v, bool singlePrecision);
