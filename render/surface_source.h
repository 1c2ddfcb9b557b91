// The surface's data resolved once per frame: every id of SurfaceIds turned
// into a pointer, a stride and an offset, checked against the arrays' sizes,
// so that the per-triangle loop does no look-up and reads nothing outside
// the arrays.
#pragma once

#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "render/surface_ids.h"

struct SurfaceSource {
  int elemCount = 0;
  const int* elemValues = nullptr;  // element rows, rowLen integers each
  int rowLen = 0;
  int coordConnOffset = 0;  // first of the three coordinate node numbers in a row
  int valueConnOffset = 0;  // first of the three value node numbers in a row

  const double* coords = nullptr;  // coordinate block, coordStride doubles per node
  int coordStride = 0;
  int coordOffset = 0;  // x at +0, y at +1
  int coordNodeCount = 0;

  const double* values = nullptr;  // value block, valueStride doubles per node
  int valueStride = 0;
  int valueOffset = 0;
  int valueNodeCount = 0;
};

// Fills source from the ids; false (source unusable) when an id names no
// array or segment, or the named arrays are too small for what is read.
bool ResolveSurface(CElemArySet& elemSet, CNodeArySet& nodeSet, const SurfaceIds& ids,
                    SurfaceSource& source);

// The corners of element e as (x, y, value); false, leaving p unspecified,
// when a node number lies outside its node array.
inline bool TriangleCorners(const SurfaceSource& s, int e, double p[3][3]) {
  const int* row = s.elemValues + static_cast<long>(e) * s.rowLen;
  for (int k = 0; k < 3; ++k) {
    const int c = row[s.coordConnOffset + k];
    const int v = row[s.valueConnOffset + k];
    if (c < 0 || c >= s.coordNodeCount || v < 0 || v >= s.valueNodeCount) return false;
    const double* xy = s.coords + static_cast<long>(c) * s.coordStride + s.coordOffset;
    p[k][0] = xy[0];
    p[k][1] = xy[1];
    p[k][2] = s.values[static_cast<long>(v) * s.valueStride + s.valueOffset];
  }
  return true;
}
