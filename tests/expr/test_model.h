// A node array like the program's, with an expression bound to it as the
// program binds it, for the expression tests and the fuzz target.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "expr/expression.h"
#include "mesh/node_ary.h"
#include "mesh/seg_values.h"
#include "scene/expression_keys.h"
#include "text/messages.h"

namespace testmodel {

inline CVarKey SegmentKey(const std::string& name, unsigned int segID, unsigned int component) {
  CVarKey key;
  key.kind = KEY_NODE_SEGMENT;
  key.name = name;
  key.segID = segID;
  key.component = component;
  return key;
}

inline CVarKey FixedKey(const std::string& name, double value) {
  CVarKey key;
  key.kind = KEY_FIXED_VALUE;
  key.name = name;
  key.value = value;
  return key;
}

// A node array like the program's: "座標" (x, y) and "温度" in block 0, and
// an expression with the program's keys x, y and t bound to it.
class Model {
 public:
  explicit Model(const std::vector<std::pair<double, double>>& xy, double t = 0.0)
      : nodes(1, static_cast<int>(xy.size())) {
    coordSeg = nodes.AddSegment(0, {CNodeSeg{1, msg::kCoordSegName, 2}})[0];
    valueSeg = nodes.AddSegment(0, {CNodeSeg{2, msg::kValueSegName, 1}})[0];
    for (std::size_t i = 0; i < xy.size(); ++i) {
      Coord(i, 0) = xy[i].first;
      Coord(i, 1) = xy[i].second;
      Value(i) = -99.0;
    }
    BindKeys(expression, coordSeg, t);
  }

  double& At(int segId, std::size_t node, int component) {
    return FindSegValues(nodes, segId).at(static_cast<int>(node))[component];
  }
  double& Coord(std::size_t node, int component) { return At(coordSeg, node, component); }
  double& Value(std::size_t node) { return At(valueSeg, node, 0); }
  bool Evaluate() { return expression.Evaluate(nodes, static_cast<unsigned int>(valueSeg), 0); }

  CNodeAry nodes;
  int coordSeg = 0, valueSeg = 0;
  CExpression expression;
};

}  // namespace testmodel
