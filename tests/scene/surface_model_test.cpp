// The program's model built without a window: what the renderer and the
// evaluation are handed at start-up.
#include "scene/surface_model.h"

#include <gtest/gtest.h>

#include <string>

#include "mesh/seg_values.h"
#include "tests/mesh/quiet_sets.h"
#include "tests/mesh/trace_capture.h"
#include "text/messages.h"

namespace {

TEST(SurfaceModel, StartUpMeshWithAZeroedValueSegmentAfterTheCoordinates) {
  QuietSets s;
  SurfaceIds ids{};
  const std::string out = Captured([&] { ids = BuildSurfaceModel(*s.nodes, *s.elems); });

  // Only the mesh generator's lines: the value segment adds none.
  std::string expected = Lines({std::string(msg::kIdNaAssigned) + "1", msg::kNodeAryCreated,
                                msg::kNodeAryDestroyed, msg::kSubVecCreated});
  for (int id = 1; id <= 5; ++id)
    expected += Lines({std::string(msg::kIdEaAssigned) + std::to_string(id), msg::kElemAryDestroyed});
  expected += Lines({msg::kSubVecDestroyed});
  EXPECT_EQ(out, expected);

  // Triangles 1 with connectivity 1 for both look-ups, coordinates 1, values 2.
  EXPECT_EQ(ids.elemAryId, 1);
  EXPECT_EQ(ids.coordConnSegId, 1);
  EXPECT_EQ(ids.coordSegId, 1);
  EXPECT_EQ(ids.valueConnSegId, 1);
  EXPECT_EQ(ids.valueSegId, 2);

  CElemAry& tris = s.elems->GetElemAry(ids.elemAryId);
  EXPECT_EQ(tris.elemType, TRI2D);
  EXPECT_EQ(tris.elemCount, 12800);
  CNodeAry& nodes = NodeAryOf(*s.nodes, *s.elems, ids.elemAryId, ids.valueConnSegId);
  EXPECT_EQ(&nodes, &s.nodes->GetNodeAry(tris.GetSegment(ids.coordConnSegId).idNA));
  ASSERT_EQ(nodes.nodeCount, 6561);

  const CNodeSeg& valueSeg = nodes.segs[nodes.GetSegIndex(ids.valueSegId)];
  EXPECT_EQ(valueSeg.name, msg::kValueSegName);
  EXPECT_EQ(valueSeg.block, 0);
  EXPECT_EQ(valueSeg.offset, 2);  // behind x and y in every row
  const SegValues value = FindSegValues(nodes, ids.valueSegId);
  ASSERT_EQ(value.len, 1);
  ASSERT_EQ(value.count, 6561);
  for (int i = 0; i < value.count; ++i) ASSERT_EQ(value.at(i)[0], 0.0) << i;

  // The coordinates kept their place: node 0 at (-1, -1), the last at (1, 1).
  const SegValues xy = FindSegValues(nodes, ids.coordSegId);
  EXPECT_EQ(xy.at(0)[0], -1.0);
  EXPECT_EQ(xy.at(0)[1], -1.0);
  EXPECT_EQ(xy.at(6560)[0], 1.0);
  EXPECT_EQ(xy.at(6560)[1], 1.0);
}

}  // namespace
