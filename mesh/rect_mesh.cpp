#include "mesh/rect_mesh.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "text/messages.h"

namespace {

// Node numbers run along y first: n(i, j) = i * h + j with h = 2b + 1.
struct Grid {
  int b, d, h;
  int N(int i, int j) const { return i * h + j; }
};

void PutTri(int*& out, int p0, int p1, int p2) {
  *out++ = p0;
  *out++ = p1;
  *out++ = p2;
}

// Diagonal n(i+1, j)-n(i, j+1).
void SplitA(const Grid& g, int i, int j, int*& out) {
  PutTri(out, g.N(i, j), g.N(i + 1, j), g.N(i, j + 1));
  PutTri(out, g.N(i, j + 1), g.N(i + 1, j), g.N(i + 1, j + 1));
}

// Diagonal n(i, j)-n(i+1, j+1).
void SplitB(const Grid& g, int i, int j, int*& out) {
  PutTri(out, g.N(i, j), g.N(i + 1, j), g.N(i + 1, j + 1));
  PutTri(out, g.N(i, j), g.N(i + 1, j + 1), g.N(i, j + 1));
}

// One block of cells, i outer and j inner.
template <void (*Split)(const Grid&, int, int, int*&)>
void FillQuadrant(const Grid& g, int i0, int i1, int j0, int j1, int*& out) {
  for (int i = i0; i < i1; ++i)
    for (int j = j0; j < j1; ++j) Split(g, i, j, out);
}

// Adds one element array with a single connectivity segment on node array
// nid and fills it from buffer (count rows of len node numbers).
ElemDesc AddConnectivity(CElemArySet& elemSet, int elemType, int count, int len,
                         const std::vector<int>& buffer, int nid, int coordSeg) {
  const int eid = elemSet.AddElemAry(elemSet.GetFreeID(), count, elemType);
  CElemAry& ea = elemSet.GetElemAry(eid);
  CElemSeg request;
  request.id = ea.GetFreeSegID();
  request.idNA = nid;
  request.len = len;
  request.tag = 1;
  const int seg = ea.AddSegment({request})[0];
  ea.SetSegmentValue(seg, count, len, buffer.data());
  return ElemDesc{eid, seg, coordSeg};
}

// Edges k = 0 .. count-1 from node first + k * step to the next one.
std::vector<int> EdgeRun(int count, int first, int step) {
  std::vector<int> edges(static_cast<size_t>(count) * 2);
  for (int k = 0; k < count; ++k) {
    edges[2 * k] = first + k * step;
    edges[2 * k + 1] = first + (k + 1) * step;
  }
  return edges;
}

// Counts whose node count or triangle count would not fit an int make no
// meaningful mesh in this data model.
bool Fits(int b, int d) {
  const int64_t nodes = (2 * int64_t{b} + 1) * (2 * int64_t{d} + 1);
  const int64_t triInts = 8 * int64_t{b} * d * 3;
  return nodes <= INT_MAX && triInts <= INT_MAX;
}

}  // namespace

bool MakeRectMesh(double extentY, int halfDivY, double extentX, int halfDivX,
                  ElemDesc& tri, ElemDesc& lower, ElemDesc& right, ElemDesc& upper,
                  ElemDesc& left, CNodeArySet& nodeSet, CElemArySet& elemSet) {
  if (halfDivY < 1 || halfDivX < 1 || !std::isfinite(extentY) || !std::isfinite(extentX)) return false;
  if (!Fits(halfDivY, halfDivX)) return false;

  const Grid g{halfDivY, halfDivX, 2 * halfDivY + 1};
  const int b = g.b, d = g.d;
  const int nodeCount = (2 * b + 1) * (2 * d + 1);

  // Node array with the coordinate segment.
  const int nid = nodeSet.AddNodeAry(nodeSet.GetFreeID(), nodeCount);
  CNodeAry& na = nodeSet.GetNodeAry(nid);
  CNodeSeg coordRequest;
  coordRequest.id = na.GetFreeSegID();
  coordRequest.name = msg::kCoordSegName;
  coordRequest.len = 2;
  const int cs = na.AddSegment(0, {coordRequest})[0];

  CSubVec coords(2, nodeCount);
  const double sx = extentX / (2 * d);
  const double sy = extentY / (2 * b);
  for (int i = 0; i <= 2 * d; ++i) {
    for (int j = 0; j <= 2 * b; ++j) {
      double* xy = coords.values + static_cast<size_t>(g.N(i, j)) * 2;
      xy[0] = i * sx - extentX * 0.5;
      xy[1] = j * sy - extentY * 0.5;
    }
  }
  na.SetSegmentValue(cs, coords);

  // Triangles: four quadrant blocks whose diagonals form nested diamonds
  // around the centre node.
  {
    const int triCount = 8 * b * d;
    std::vector<int> buffer(static_cast<size_t>(triCount) * 3);
    int* out = buffer.data();
    FillQuadrant<SplitA>(g, 0, d, 0, b, out);          // x < 0, y < 0
    FillQuadrant<SplitB>(g, 0, d, b, 2 * b, out);      // x < 0, y > 0
    FillQuadrant<SplitA>(g, d, 2 * d, b, 2 * b, out);  // x > 0, y > 0
    FillQuadrant<SplitB>(g, d, 2 * d, 0, b, out);      // x > 0, y < 0
    tri = AddConnectivity(elemSet, TRI2D, triCount, 3, buffer, nid, cs);
  }

  // Sides, each in increasing coordinate, each edge lower node number first.
  lower = AddConnectivity(elemSet, EDGE2D, 2 * d, 2, EdgeRun(2 * d, g.N(0, 0), g.h), nid, cs);
  right = AddConnectivity(elemSet, EDGE2D, 2 * b, 2, EdgeRun(2 * b, g.N(2 * d, 0), 1), nid, cs);
  upper = AddConnectivity(elemSet, EDGE2D, 2 * d, 2, EdgeRun(2 * d, g.N(0, 2 * b), g.h), nid, cs);
  left = AddConnectivity(elemSet, EDGE2D, 2 * b, 2, EdgeRun(2 * b, g.N(0, 0), 1), nid, cs);
  return true;
}
