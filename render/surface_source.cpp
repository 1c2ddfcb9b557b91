#include "render/surface_source.h"

#include <utility>

namespace {

// Each triangle corner reads one node number of a connectivity segment, x
// and y of a coordinate node and one value of a value node.
constexpr int kCorners = 3;
constexpr int kCoordValues = 2;
constexpr int kHeightValues = 1;

// The values of node segment segId in the node array that conn refers to;
// the empty view when they hold fewer than `needed` values per node.
ConstSegValues NodeValues(CNodeArySet& nodeSet, const CElemSeg& conn, int segId, int needed) {
  const ConstSegValues v = FindSegValues(std::as_const(nodeSet.GetNodeAry(conn.idNA)), segId);
  return v.len >= needed ? v : ConstSegValues{};
}

}  // namespace

bool ResolveSurface(CElemArySet& elemSet, CNodeArySet& nodeSet, const SurfaceIds& ids,
                    SurfaceSource& source) {
  source = SurfaceSource();
  CElemAry& ea = elemSet.GetElemAry(ids.elemAryId);
  // Copies: every look-up of an unknown id hands out the one shared stand-in.
  const CElemSeg sc = ea.GetSegment(ids.coordConnSegId);
  const CElemSeg sv = ea.GetSegment(ids.valueConnSegId);
  if (sc.len < kCorners || sv.len < kCorners) return false;

  SurfaceSource s;
  s.coords = NodeValues(nodeSet, sc, ids.coordSegId, kCoordValues);
  s.values = NodeValues(nodeSet, sv, ids.valueSegId, kHeightValues);
  if (!s.coords.valid() || !s.values.valid()) return false;

  s.elemCount = ea.elemCount;
  s.elemValues = ea.values.data();
  s.rowLen = ea.rowLen;
  s.coordConnOffset = sc.offset;
  s.valueConnOffset = sv.offset;
  source = s;
  return true;
}
