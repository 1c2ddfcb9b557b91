// libFuzzer target: any bytes as expression text into SetExp, then Evaluate
// over a small mesh, whether the text compiled or not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "expr/expression.h"
#include "text/messages.h"
#include "mesh/node_ary.h"

namespace {

// Nine nodes on a 3 x 3 grid over -1..1 with "座標" (x, y) and a value
// segment; keys x, y on the coordinates, z on the values, t fixed.
struct SmallModel {
  SmallModel() : nodes(1, 9) {
    coordSeg = nodes.AddSegment(0, {CNodeSeg{1, msg::kCoordSegName, 2}})[0];
    valueSeg = nodes.AddSegment(0, {CNodeSeg{2, msg::kValueSegName, 1}})[0];
    std::vector<double>& row = nodes.blockValues[0];
    for (int i = 0; i < 9; ++i) {
      row[static_cast<std::size_t>(i) * 3] = i / 3 - 1.0;
      row[static_cast<std::size_t>(i) * 3 + 1] = i % 3 - 1.0;
      row[static_cast<std::size_t>(i) * 3 + 2] = 0.0;
    }
    CVarKey key;
    key.kind = KEY_NODE_SEGMENT;
    key.segID = static_cast<unsigned int>(coordSeg);
    key.name = "x";
    expression.SetKey(key);
    key.name = "y";
    key.component = 1;
    expression.SetKey(key);
    key.name = "z";
    key.segID = static_cast<unsigned int>(valueSeg);
    key.component = 0;
    expression.SetKey(key);
    CVarKey t;
    t.kind = KEY_FIXED_VALUE;
    t.name = "t";
    t.value = 0.5;
    expression.SetKey(t);
  }

  CNodeAry nodes;
  int coordSeg = 0, valueSeg = 0;
  CExpression expression;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SmallModel* model = new SmallModel;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool compiled = model->expression.SetExp(text);
  const bool evaluated =
      model->expression.Evaluate(model->nodes, static_cast<unsigned int>(model->valueSeg), 0);
  if (compiled != evaluated) __builtin_trap();  // a compiled text always evaluates, a failed one never
  // Every input starts from the same values, so a finding replays from its input alone.
  for (std::size_t i = 0; i < 9; ++i) model->nodes.blockValues[0][i * 3 + 2] = 0.0;
  return 0;
}
