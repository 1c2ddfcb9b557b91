// Small surfaces built through the data model's public calls, with the ids
// the renderer draws from.
#pragma once

#include <array>
#include <vector>

#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "render/surface_ids.h"

struct Corner {
  double x, y, value;
};
using Triangle = std::array<int, 3>;

struct TestSurface {
  CNodeArySet nodeSet;
  CElemArySet elemSet;
  SurfaceIds ids{};
};

// One node array holding "座標" and then "温度" in block 0, one triangle
// array with one connectivity segment used for both look-ups.
void BuildSurface(TestSurface& s, const std::vector<Corner>& nodes, const std::vector<Triangle>& triangles);

// The program's own model (BuildSurfaceModel) with value at every node.
void BuildStartupField(TestSurface& s, double value);

// Coordinates and values in two node arrays, each with its own
// connectivity segment in the triangle array.
void BuildSplitSurface(TestSurface& s, const std::vector<std::array<double, 2>>& coords,
                       const std::vector<Triangle>& coordTriangles, const std::vector<double>& values,
                       const std::vector<Triangle>& valueTriangles);
