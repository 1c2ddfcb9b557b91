// The surface's data resolved once per frame: the element rows with the
// offsets of the two connectivity segments, and views of the coordinate and
// value segments, so that the per-triangle loop does no look-up and reads
// nothing outside the arrays.
#pragma once

#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "mesh/seg_values.h"
#include "render/surface_ids.h"

struct SurfaceSource {
  int elemCount = 0;
  const int* elemValues = nullptr;  // element rows, rowLen integers each
  int rowLen = 0;
  int coordConnOffset = 0;  // first of the three coordinate node numbers in a row
  int valueConnOffset = 0;  // first of the three value node numbers in a row

  ConstSegValues coords;  // x and y as values 0 and 1
  ConstSegValues values;  // the height as value 0
};

// Fills source from the ids; false (source unusable) when the segments the
// ids reach hold fewer values than are read: so also when an id names
// nothing, by the look-up rule of mesh/id_table.h.
bool ResolveSurface(CElemArySet& elemSet, CNodeArySet& nodeSet, const SurfaceIds& ids,
                    SurfaceSource& source);

// The corners of element e as (x, y, value); false, leaving p unspecified,
// when a node number lies outside its node array.
inline bool TriangleCorners(const SurfaceSource& s, int e, double p[3][3]) {
  const int* row = s.elemValues + static_cast<long>(e) * s.rowLen;
  for (int k = 0; k < 3; ++k) {
    const int c = row[s.coordConnOffset + k];
    const int v = row[s.valueConnOffset + k];
    if (c < 0 || c >= s.coords.count || v < 0 || v >= s.values.count) return false;
    const double* xy = s.coords.at(c);
    p[k][0] = xy[0];
    p[k][1] = xy[1];
    p[k][2] = s.values.at(v)[0];
  }
  return true;
}
