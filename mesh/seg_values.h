// One way to reach a node segment's values: a view into its node array's
// value block. Value c of node i is at(i)[c], that is
//   base[i * stride + c]  for 0 <= i < count and 0 <= c < len.
// The view owns nothing; it stays good until the next AddSegment or
// ClearSegment of its node array, or the next addition to that array's set.
#pragma once

#include <cstddef>

#include "mesh/node_ary.h"

template <typename Value>
struct SegValuesOf {
  Value* base = nullptr;  // value 0 of node 0
  int stride = 0;         // values from one node's row to the next
  int len = 0;            // values per node
  int count = 0;          // nodes

  // False only for the empty view of an id that names no segment.
  bool valid() const { return len > 0; }
  // The first of node i's len values.
  Value* at(int i) const { return base + static_cast<std::ptrdiff_t>(i) * stride; }
};

using SegValues = SegValuesOf<double>;
using ConstSegValues = SegValuesOf<const double>;

// The values of segment segId of na; an id that names no segment gives the
// empty view (see mesh/id_table.h).
SegValues FindSegValues(CNodeAry& na, int segId);
ConstSegValues FindSegValues(const CNodeAry& na, int segId);
