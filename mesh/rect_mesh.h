// Builds a rectangle centred on the origin: one node array with "座標"
// (x, y), one triangle array and four edge arrays.
#pragma once

#include <array>

#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"

// (ID_EA, connectivity segment id, coordinate segment id)
using ElemDesc = std::array<int, 3>;

// Note the order: y first, then x. Returns false and adds nothing (the
// descriptors stay as they were) when a half-division count is below 1, an
// extent is not finite, or the node or triangle count would not fit an int.
// Zero and negative extents are accepted: the grid is still well defined.
bool MakeRectMesh(double extentY, int halfDivY, double extentX, int halfDivX,
                  ElemDesc& tri, ElemDesc& lower, ElemDesc& right, ElemDesc& upper,
                  ElemDesc& left, CNodeArySet& nodeSet, CElemArySet& elemSet);
