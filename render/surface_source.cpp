#include "render/surface_source.h"

#include <cstddef>

namespace {

// A position handed out by GetIndex/GetSegIndex is trusted only when it
// really is a position in the list.
template <typename List>
bool IsPosition(int position, const List& list) {
  return position >= 0 && static_cast<std::size_t>(position) < list.size();
}

// An element segment whose first `count` integers of every row lie inside
// the array's values; returns its offset in offset.
bool FindConnSeg(const CElemAry& ea, int segId, const CElemSeg** seg) {
  const int k = ea.GetSegIndex(segId);
  if (!IsPosition(k, ea.segs)) return false;
  const CElemSeg& s = ea.segs[k];
  if (s.len < 3 || s.offset < 0 || s.offset + 3 > ea.rowLen) return false;
  *seg = &s;
  return true;
}

// The node segment segId of the node array that the element segment refers
// to, holding at least `needed` values per node inside its block.
bool FindNodeSeg(const CNodeArySet& nodeSet, int idNA, int segId, int needed, const double** block,
                 int* stride, int* offset, int* nodeCount) {
  const int a = nodeSet.GetIndex(idNA);
  if (!IsPosition(a, nodeSet.arys)) return false;
  const CNodeAry& na = nodeSet.arys[a];
  const int k = na.GetSegIndex(segId);
  if (!IsPosition(k, na.segs)) return false;
  const CNodeSeg& s = na.segs[k];
  if (s.len < needed || !IsPosition(s.block, na.blockStride) || !IsPosition(s.block, na.blockValues))
    return false;
  const int w = na.blockStride[s.block];
  if (s.offset < 0 || s.offset + needed > w || na.nodeCount < 0) return false;
  const auto& values = na.blockValues[s.block];
  if (values.size() < static_cast<std::size_t>(na.nodeCount) * static_cast<std::size_t>(w))
    return false;
  *block = values.data();
  *stride = w;
  *offset = s.offset;
  *nodeCount = na.nodeCount;
  return true;
}

}  // namespace

bool ResolveSurface(CElemArySet& elemSet, CNodeArySet& nodeSet, const SurfaceIds& ids,
                    SurfaceSource& source) {
  source = SurfaceSource();
  const int e = elemSet.GetIndex(ids.elemAryId);
  if (!IsPosition(e, elemSet.arys)) return false;
  const CElemAry& ea = elemSet.arys[e];
  if (ea.elemCount < 0 || ea.rowLen < 0 ||
      ea.values.size() < static_cast<std::size_t>(ea.elemCount) * static_cast<std::size_t>(ea.rowLen))
    return false;

  const CElemSeg* sc = nullptr;
  const CElemSeg* sv = nullptr;
  if (!FindConnSeg(ea, ids.coordConnSegId, &sc) || !FindConnSeg(ea, ids.valueConnSegId, &sv))
    return false;

  SurfaceSource s;
  if (!FindNodeSeg(nodeSet, sc->idNA, ids.coordSegId, 2, &s.coords, &s.coordStride, &s.coordOffset,
                   &s.coordNodeCount) ||
      !FindNodeSeg(nodeSet, sv->idNA, ids.valueSegId, 1, &s.values, &s.valueStride, &s.valueOffset,
                   &s.valueNodeCount))
    return false;

  s.elemCount = ea.elemCount;
  s.elemValues = ea.values.data();
  s.rowLen = ea.rowLen;
  s.coordConnOffset = sc->offset;
  s.valueConnOffset = sv->offset;
  source = s;
  return true;
}
