/*
 * Builds meshes with MakeRectMesh in a fresh pair of sets and checks the trace, ids, coordinates
 * and connectivity it leaves. One call fills a node array and five element arrays, one of
 * triangles and four of boundary edges, and the descriptors it sets are the way back to them.
 * Small grids are compared with node lists written out in full, the large one by area and edge
 * counts. Make has to succeed before the helpers that read the mesh are used.
 */
#include "mesh/rect_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mesh/seg_values.h"
#include "text/messages.h"
#include "tests/mesh/quiet_sets.h"
#include "tests/mesh/trace_capture.h"

namespace {

// Two fresh quiet sets and the five descriptors of one MakeRectMesh call.
struct Mesh : QuietSets {
  // Entry 0 is the id of an element array, entry 1 the id of its segment, and entry 2 the id of
  // the coordinate segment in the node array that the element segment names by idNA.
  ElemDesc tri{}, lower{}, right{}, upper{}, left{};
  bool made = false;

  // ly and b belong to y, lx and d to x; the axes get 2 * b and 2 * d cells. The returned text is
  // the trace, and the call's own result goes to made.
  std::string Make(double ly, int b, double lx, int d) {
    return Captured([&] { made = MakeRectMesh(ly, b, lx, d, tri, lower, right, upper, left, *nodes, *elems); });
  }

  // The node array the triangles refer to.
  const CNodeAry& NodeAry() { return nodes->GetNodeAry(ElemAry(tri).segs[0].idNA); }
  const CElemAry& ElemAry(const ElemDesc& desc) { return elems->GetElemAry(desc[0]); }

  // (x, y) of node n.
  std::pair<double, double> XY(int n) {
    const double* v = FindSegValues(NodeAry(), tri[2]).at(n);
    return {v[0], v[1]};
  }

  // The node numbers of the array's rows through the element address rule.
  std::vector<std::vector<int>> Rows(const ElemDesc& desc) {
    const CElemAry& ea = ElemAry(desc);
    const CElemSeg& s = ea.segs[ea.GetSegIndex(desc[1])];
    std::vector<std::vector<int>> rows;
    for (int e = 0; e < ea.elemCount; ++e) {
      const int* r = ea.values.data() + e * ea.rowLen + s.offset;
      rows.emplace_back(r, r + s.len);
    }
    return rows;
  }
};

using Rows = std::vector<std::vector<int>>;

TEST(RectMesh, StartupCallPrintsExactTrace) {
  Mesh m;
  const std::string out = m.Make(2.0, 40, 2.0, 40);
  // The CSubVec is made after the node array and lives until the five element arrays are in, so
  // its two lines enclose theirs.
  const std::string expected =
      Lines({std::string(msg::kIdNaAssigned) + "1", msg::kNodeAryCreated, msg::kNodeAryDestroyed,
             msg::kSubVecCreated,
             std::string(msg::kIdEaAssigned) + "1", msg::kElemAryDestroyed,
             std::string(msg::kIdEaAssigned) + "2", msg::kElemAryDestroyed,
             std::string(msg::kIdEaAssigned) + "3", msg::kElemAryDestroyed,
             std::string(msg::kIdEaAssigned) + "4", msg::kElemAryDestroyed,
             std::string(msg::kIdEaAssigned) + "5", msg::kElemAryDestroyed,
             msg::kSubVecDestroyed});
  EXPECT_EQ(out, expected);
  EXPECT_TRUE(m.made);
}

TEST(RectMesh, StartupCallGivesTheListedIdsAndSizes) {
  Mesh m;
  m.Make(2.0, 40, 2.0, 40);
  EXPECT_EQ(m.tri, (ElemDesc{1, 1, 1}));
  EXPECT_EQ(m.lower, (ElemDesc{2, 1, 1}));
  EXPECT_EQ(m.right, (ElemDesc{3, 1, 1}));
  EXPECT_EQ(m.upper, (ElemDesc{4, 1, 1}));
  EXPECT_EQ(m.left, (ElemDesc{5, 1, 1}));

  const CNodeAry& na = m.nodes->GetNodeAry(1);
  EXPECT_EQ(na.nodeCount, 6561);
  EXPECT_EQ(na.name, "\x90\xdf\x93\x5f\x94\x7a\x97\xf1" "1");
  ASSERT_EQ(na.segs.size(), 1u);
  EXPECT_EQ(na.segs[0].name, msg::kCoordSegName);
  EXPECT_EQ(na.segs[0].len, 2);
  EXPECT_EQ(na.segs[0].block, 0);
  EXPECT_EQ(na.segs[0].offset, 0);
  EXPECT_EQ(na.blockStride[0], 2);

  const ElemDesc* descs[] = {&m.tri, &m.lower, &m.right, &m.upper, &m.left};
  const int counts[] = {12800, 80, 80, 80, 80};
  const int types[] = {TRI2D, EDGE2D, EDGE2D, EDGE2D, EDGE2D};
  for (int k = 0; k < 5; ++k) {
    const CElemAry& ea = m.ElemAry(*descs[k]);
    SCOPED_TRACE(k);
    EXPECT_EQ(ea.elemCount, counts[k]);
    EXPECT_EQ(ea.elemType, types[k]);
    ASSERT_EQ(ea.segs.size(), 1u);
    EXPECT_EQ(ea.segs[0].idNA, 1);
    EXPECT_EQ(ea.segs[0].tag, 1);
    EXPECT_EQ(ea.rowLen, types[k] == TRI2D ? 3 : 2);
  }
  // Steps of 2/80 from -1 to 1: first, centre and last node.
  EXPECT_EQ(m.XY(0), std::make_pair(-1.0, -1.0));
  // Node (i, j) has the number 81 * i + j, with i along x and j along y, so 3280 = 81 * 40 + 40 is
  // the centre.
  EXPECT_EQ(m.XY(3280), std::make_pair(0.0, 0.0));
  EXPECT_EQ(m.XY(6560), std::make_pair(1.0, 1.0));
  EXPECT_NEAR(m.XY(1).second - m.XY(0).second, 2.0 / 80, 1e-15);
  EXPECT_NEAR(m.XY(81).first - m.XY(0).first, 2.0 / 80, 1e-15);
}

// Orientation, covered area and the sharing of cell edges on the start-up
// mesh: a wrong split or a swapped node shows in one of them.
TEST(RectMesh, StartupTrianglesTileTheSquareCounterClockwise) {
  Mesh m;
  m.Make(2.0, 40, 2.0, 40);
  const Rows tris = m.Rows(m.tri);
  ASSERT_EQ(tris.size(), 12800u);

  double area = 0;
  std::map<std::pair<int, int>, int> edgeUses;
  for (const auto& t : tris) {
    const auto p0 = m.XY(t[0]), p1 = m.XY(t[1]), p2 = m.XY(t[2]);
    // Twice the signed area, positive when the three nodes run counter-clockwise. Half of it is
    // summed, and the 2 by 2 square must give 4.
    const double cross = (p1.first - p0.first) * (p2.second - p0.second) -
                         (p1.second - p0.second) * (p2.first - p0.first);
    ASSERT_GT(cross, 0) << "clockwise triangle " << t[0] << " " << t[1] << " " << t[2];
    area += cross / 2;
    for (int k = 0; k < 3; ++k) {
      const int a = t[k], b = t[(k + 1) % 3];
      // Ordering the pair makes both directions of an edge share one key. The side edges below
      // must run from the lower to the higher number, so the two maps can be compared.
      ++edgeUses[{std::min(a, b), std::max(a, b)}];
    }
  }
  EXPECT_NEAR(area, 4.0, 1e-9);

  // Every edge is used twice except the boundary ones, which are exactly
  // the edges of the four side arrays.
  std::map<std::pair<int, int>, int> sideEdges;
  for (const ElemDesc* side : {&m.lower, &m.right, &m.upper, &m.left}) {
    const Rows edges = m.Rows(*side);
    ASSERT_EQ(edges.size(), 80u);
    for (const auto& e : edges) {
      EXPECT_LT(e[0], e[1]);
      ++sideEdges[{e[0], e[1]}];
    }
  }
  EXPECT_EQ(sideEdges.size(), 320u);
  for (const auto& [edge, uses] : edgeUses) {
    const bool onSide = sideEdges.count(edge) > 0;
    EXPECT_EQ(uses, onSide ? 1 : 2) << edge.first << "-" << edge.second;
  }
  // The loop above cannot notice a side edge that no triangle has; this one does.
  for (const auto& [edge, uses] : sideEdges) EXPECT_EQ(edgeUses.count(edge), 1u);
}

TEST(RectMesh, NineNodeMeshMatchesTheWorkedExample) {
  Mesh m;
  m.Make(2.0, 1, 2.0, 1);
  ASSERT_TRUE(m.made);
  ASSERT_EQ(m.NodeAry().nodeCount, 9);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m.XY(3 * i + j), std::make_pair(i - 1.0, j - 1.0));

  // The diagonals 1-3, 1-5, 5-7 and 3-7 form a diamond round centre node 4, so each corner node
  // lies in one triangle only. The cells are listed lower left, upper left, upper right, lower
  // right.
  EXPECT_EQ(m.Rows(m.tri), (Rows{{0, 3, 1}, {1, 3, 4}, {1, 4, 5}, {1, 5, 2},
                                 {4, 7, 5}, {5, 7, 8}, {3, 6, 7}, {3, 7, 4}}));
  // Sides run along increasing coordinates: lower and upper step by 3, the nodes in one column,
  // while right and left step by 1.
  EXPECT_EQ(m.Rows(m.lower), (Rows{{0, 3}, {3, 6}}));
  EXPECT_EQ(m.Rows(m.right), (Rows{{6, 7}, {7, 8}}));
  EXPECT_EQ(m.Rows(m.upper), (Rows{{2, 5}, {5, 8}}));
  EXPECT_EQ(m.Rows(m.left), (Rows{{0, 1}, {1, 2}}));
}

TEST(RectMesh, FifteenNodeMeshTakesYFirst) {
  Mesh m;
  m.Make(2.0, 1, 4.0, 2);  // y: extent 2, b = 1; x: extent 4, d = 2
  ASSERT_TRUE(m.made);
  ASSERT_EQ(m.NodeAry().nodeCount, 15);
  EXPECT_EQ(m.XY(1), std::make_pair(-2.0, 0.0));
  EXPECT_EQ(m.XY(3), std::make_pair(-1.0, -1.0));
  // Swapping the two axes would also give 15 nodes, so the coordinates decide: five x columns from
  // -2 to 2, each with three y values from -1 to 1.
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m.XY(3 * i + j), std::make_pair(i - 2.0, j - 1.0));
  EXPECT_EQ(m.Rows(m.tri).size(), 16u);
  EXPECT_EQ(m.Rows(m.lower), (Rows{{0, 3}, {3, 6}, {6, 9}, {9, 12}}));
  EXPECT_EQ(m.Rows(m.upper), (Rows{{2, 5}, {5, 8}, {8, 11}, {11, 14}}));
  EXPECT_EQ(m.Rows(m.right), (Rows{{12, 13}, {13, 14}}));
  EXPECT_EQ(m.Rows(m.left), (Rows{{0, 1}, {1, 2}}));
}

// A second mesh in the same sets takes the next free ids and its
// connectivity names its own node array.
TEST(RectMesh, SecondMeshUsesFreeIds) {
  Mesh m;
  m.Make(2.0, 1, 2.0, 1);
  m.Make(2.0, 2, 2.0, 2);
  ASSERT_TRUE(m.made);
  EXPECT_EQ(m.tri, (ElemDesc{6, 1, 1}));
  EXPECT_EQ(m.left, (ElemDesc{10, 1, 1}));
  EXPECT_EQ(m.ElemAry(m.tri).segs[0].idNA, 2);
  EXPECT_EQ(m.NodeAry().nodeCount, 25);
  EXPECT_EQ(m.nodes->arys[0].nodeCount, 9);
}

TEST(RectMesh, RefusesBadCountsAndExtentsLeavingSetsAlone) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Zero and negative counts come first, then extents that are not finite. The last case asks for
  // 80001 * 80001 nodes, about 6.4 billion, more than a 32-bit int can count.
  struct Case {
    double ly;
    int b;
    double lx;
    int d;
  } cases[] = {{2, 0, 2, 1},  {2, 1, 2, 0},   {2, -3, 2, 1},     {2, 1, 2, -1},
               {nan, 1, 2, 1}, {2, 1, inf, 1}, {-inf, 1, 2, 1},   {2, 40000, 2, 40000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ly << " " << c.b << " " << c.lx << " " << c.d);
    Mesh m;
    // Values that a first mesh would not produce, so a write to the descriptor before the refusal
    // would show.
    m.tri = {7, 7, 7};
    EXPECT_EQ(m.Make(c.ly, c.b, c.lx, c.d), "");
    EXPECT_FALSE(m.made);
    EXPECT_TRUE(m.nodes->arys.empty());
    EXPECT_TRUE(m.nodes->index.empty());
    EXPECT_TRUE(m.elems->arys.empty());
    EXPECT_TRUE(m.elems->index.empty());
    EXPECT_EQ(m.tri, (ElemDesc{7, 7, 7}));
  }
}

// Zero and negative extents still give a well-defined grid.
TEST(RectMesh, AcceptsZeroAndNegativeExtents) {
  Mesh m;
  m.Make(0.0, 1, -2.0, 1);
  ASSERT_TRUE(m.made);
  // The grid starts at minus half the extents: an x extent of -2 makes x run from 1 down to -1,
  // and a zero y extent puts the nodes on y = 0.
  EXPECT_EQ(m.XY(0), std::make_pair(1.0, 0.0));
  EXPECT_EQ(m.XY(8), std::make_pair(-1.0, 0.0));
}

}  // namespace
