/*
 * Builds the mesh with one extra value per node and refills those values from an expression.
 * BuildSurfaceModel comes first: the ids it returns tell EvaluateSurface which node array to visit
 * and which segment to write.
 */
#include "scene/surface_model.h"

#include "mesh/rect_mesh.h"
#include "mesh/seg_values.h"
#include "text/messages.h"

namespace {

// The square -1..1.
constexpr double kExtent = 2.0;

}  // namespace

SurfaceIds BuildSurfaceModel(CNodeArySet& nodeSet, CElemArySet& elemSet, int halfDivisions) {
  ElemDesc tri, lower, right, upper, left;
  MakeRectMesh(kExtent, halfDivisions, kExtent, halfDivisions, tri, lower, right, upper, left, nodeSet,
               elemSet);

  CNodeAry& nodes = NodeAryOf(nodeSet, elemSet, tri[0], tri[1]);
  CNodeSeg valueSeg;
  valueSeg.id = nodes.GetFreeSegID();
  valueSeg.name = msg::kValueSegName;
  valueSeg.len = 1;
  const int valueId = nodes.AddSegment(0, {valueSeg})[0];

  // Taken only after AddSegment, which ends the life of earlier views. For an array without nodes
  // count is 0, so the loop never touches the null base.
  const SegValues value = FindSegValues(nodes, valueId);
  for (int i = 0; i < value.count; ++i) value.at(i)[0] = 0.0;

  // One connectivity segment locates both the coordinates and the values.
  return SurfaceIds{tri[0], tri[1], tri[2], tri[1], valueId};
}

CNodeAry& NodeAryOf(CNodeArySet& nodeSet, CElemArySet& elemSet, int elemAryId, int connSegId) {
  // The connectivity segment carries its node array's id in idNA, so callers need to keep only
  // element-side ids.
  return nodeSet.GetNodeAry(elemSet.GetElemAry(elemAryId).GetSegment(connSegId).idNA);
}

bool EvaluateSurface(CExpression& expression, CNodeArySet& nodeSet, CElemArySet& elemSet,
                     const SurfaceIds& ids) {
  CNodeAry& nodes = NodeAryOf(nodeSet, elemSet, ids.elemAryId, ids.coordConnSegId);
  return expression.Evaluate(nodes, static_cast<unsigned int>(ids.valueSegId), 0);
}
