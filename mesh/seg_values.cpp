#include "mesh/seg_values.h"

#include <algorithm>

namespace {

// Both forms of the look-up; Ary is CNodeAry or const CNodeAry.
template <typename Value, typename Ary>
SegValuesOf<Value> Find(Ary& na, int segId) {
  const int k = na.GetSegIndex(segId);
  if (k < 0) return {};
  const CNodeSeg& s = na.segs[k];
  Value* block = na.blockValues[s.block].data();
  SegValuesOf<Value> view;
  // An array without nodes has no block storage to point into.
  view.base = block != nullptr ? block + s.offset : nullptr;
  view.stride = na.blockStride[s.block];
  view.len = s.len;
  view.count = std::max(na.nodeCount, 0);
  return view;
}

}  // namespace

SegValues FindSegValues(CNodeAry& na, int segId) { return Find<double>(na, segId); }

ConstSegValues FindSegValues(const CNodeAry& na, int segId) { return Find<const double>(na, segId); }
