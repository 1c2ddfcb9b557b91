/*
 * Fills a TestSurface with node values and triangles so that drawing tests can render known
 * shapes. BuildSurface and BuildSplitSurface make the node arrays first, because a connectivity
 * segment stores the id of the node array its corners index. BuildStartupField instead overwrites
 * the values of a ready-made model. Each builder leaves in ids what the renderer should look up.
 */
#include "tests/render/test_surface.h"

#include "mesh/seg_values.h"
#include "scene/surface_model.h"
#include "text/messages.h"

namespace {

int AddSegment(CNodeAry& na, const char* name, int len) {
  CNodeSeg seg;
  seg.id = na.GetFreeSegID();
  seg.name = name;
  seg.len = len;
  return na.AddSegment(0, {seg})[0];
}

// values runs node by node, len numbers for each, and must hold at least len * nodeCount of them,
// since the loop does not check. With len 2, node 3 takes values[6] and values[7].
void SetValues(CNodeAry& na, int segId, int len, const std::vector<double>& values) {
  CSubVec vec(len, na.nodeCount);
  for (int i = 0; i < len * na.nodeCount; ++i) vec.values[i] = values[i];
  na.SetSegmentValue(segId, vec);
}

int AddConnectivity(CElemAry& ea, int idNA, const std::vector<Triangle>& triangles) {
  CElemSeg seg;
  seg.id = ea.GetFreeSegID();
  seg.idNA = idNA;
  seg.len = 3;
  seg.tag = 1;
  const int id = ea.AddSegment({seg})[0];
  std::vector<int> data;
  for (const Triangle& t : triangles) data.insert(data.end(), t.begin(), t.end());
  // The row count is the array's own, so triangles must hold ea.elemCount entries. Corner indices
  // are not checked in this helper, which lets a test name a node outside the array.
  ea.SetSegmentValue(id, ea.elemCount, 3, data.data());
  return id;
}

}  // namespace

void BuildSurface(TestSurface& s, const std::vector<Corner>& nodes, const std::vector<Triangle>& triangles) {
  const int count = static_cast<int>(nodes.size());
  const int nid = s.nodeSet.AddNodeAry(s.nodeSet.GetFreeID(), count);
  CNodeAry& na = s.nodeSet.GetNodeAry(nid);
  const int coordSeg = AddSegment(na, msg::kCoordSegName, 2);
  const int valueSeg = AddSegment(na, msg::kValueSegName, 1);
  std::vector<double> xy, v;
  for (const Corner& c : nodes) {
    xy.push_back(c.x);
    xy.push_back(c.y);
    v.push_back(c.value);
  }
  SetValues(na, coordSeg, 2, xy);
  SetValues(na, valueSeg, 1, v);

  const int eid = s.elemSet.AddElemAry(s.elemSet.GetFreeID(), static_cast<int>(triangles.size()), TRI2D);
  CElemAry& ea = s.elemSet.GetElemAry(eid);
  const int conn = AddConnectivity(ea, nid, triangles);
  // The order matters: element array, connectivity and segment for the coordinates, then the same
  // pair for the values.
  s.ids = {eid, conn, coordSeg, conn, valueSeg};
}

void BuildStartupField(TestSurface& s, double value) {
  s.ids = BuildSurfaceModel(s.nodeSet, s.elemSet);
  CNodeAry& na = NodeAryOf(s.nodeSet, s.elemSet, s.ids.elemAryId, s.ids.valueConnSegId);
  const SegValues v = FindSegValues(na, s.ids.valueSegId);
  // The view writes straight into the node array's block, one value per node.
  for (int i = 0; i < v.count; ++i) v.at(i)[0] = value;
}

void BuildSplitSurface(TestSurface& s, const std::vector<std::array<double, 2>>& coords,
                       const std::vector<Triangle>& coordTriangles, const std::vector<double>& values,
                       const std::vector<Triangle>& valueTriangles) {
  const int cid = s.nodeSet.AddNodeAry(s.nodeSet.GetFreeID(), static_cast<int>(coords.size()));
  const int vid = s.nodeSet.AddNodeAry(s.nodeSet.GetFreeID(), static_cast<int>(values.size()));
  // Both arrays are added before a reference to either is taken, so no reference has to outlive a
  // later AddNodeAry.
  CNodeAry& nc = s.nodeSet.GetNodeAry(cid);
  const int coordSeg = AddSegment(nc, msg::kCoordSegName, 2);
  std::vector<double> xy;
  for (const auto& c : coords) xy.insert(xy.end(), c.begin(), c.end());
  SetValues(nc, coordSeg, 2, xy);
  CNodeAry& nv = s.nodeSet.GetNodeAry(vid);
  // A segment ahead of the values, so that their offset is not 0.
  AddSegment(nv, "pad", 2);
  const int valueSeg = AddSegment(nv, msg::kValueSegName, 1);
  SetValues(nv, valueSeg, 1, values);

  const int eid = s.elemSet.AddElemAry(s.elemSet.GetFreeID(), static_cast<int>(coordTriangles.size()), TRI2D);
  CElemAry& ea = s.elemSet.GetElemAry(eid);
  const int coordConn = AddConnectivity(ea, cid, coordTriangles);
  // Both connectivity segments belong to one element array, so valueTriangles must be as long as
  // coordTriangles.
  const int valueConn = AddConnectivity(ea, vid, valueTriangles);
  s.ids = {eid, coordConn, coordSeg, valueConn, valueSeg};
}
