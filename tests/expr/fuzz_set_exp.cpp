// libFuzzer target: any bytes as expression text into SetExp, then Evaluate
// over nodes with awkward values, whether the text compiled or not;
// what compiles is also run node by node with DoOperation, and the values
// must agree, so fuzzing checks the block engine as well as the compiler.
#include <cstddef>
#include <cstdint>
#include <string>

#include "expr/expression.h"
#include "text/messages.h"
#include "mesh/node_ary.h"
#include "mesh/seg_values.h"
#include "tests/expr/node_by_node.h"

namespace {

// Values at the operators' domain edges, and ordinary ones.
constexpr double kAwkward[] = {-1.0, 0.0, -0.0, 1e-30, 1e-20, -8.0, 0.5,
                               __builtin_nan(""), __builtin_inf(), -__builtin_inf(), 3.0};
constexpr int kAwkwardCount = sizeof kAwkward / sizeof kAwkward[0];
// Node counts below, at and across the evaluation's 512-node blocks, so that
// runs over several blocks and a partial last block are fuzzed too.
constexpr int kNodeCounts[] = {11, 511, 512, 513, 1536, 2600};
constexpr int kNodeCountCount = sizeof kNodeCounts / sizeof kNodeCounts[0];

// Nodes with "座標" (x, y) and a value segment, each coordinate and value
// taken from kAwkward in a different order; keys x, y on the coordinates, z
// on the values, t fixed.
struct SmallModel {
  explicit SmallModel(int nodeCount) : count(nodeCount), nodes(1, nodeCount) {
    coordSeg = nodes.AddSegment(0, {CNodeSeg{1, msg::kCoordSegName, 2}})[0];
    valueSeg = nodes.AddSegment(0, {CNodeSeg{2, msg::kValueSegName, 1}})[0];
    const SegValues coords = FindSegValues(nodes, coordSeg);
    for (int i = 0; i < count; ++i) {
      coords.at(i)[0] = kAwkward[i % kAwkwardCount];
      coords.at(i)[1] = kAwkward[(i * 3 + 1) % kAwkwardCount];
    }
    ResetValues();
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

  void ResetValues() {
    const SegValues values = FindSegValues(nodes, valueSeg);
    for (int i = 0; i < count; ++i) values.at(i)[0] = kAwkward[(i * 5 + 2) % kAwkwardCount];
  }

  const int count;
  CNodeAry nodes;
  int coordSeg = 0, valueSeg = 0;
  CExpression expression;
};

// The node count follows from the input, so a finding replays from it alone.
int NodeCountIndex(const std::uint8_t* data, std::size_t size) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return static_cast<int>(hash % kNodeCountCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SmallModel* models[kNodeCountCount] = {};
  const int index = NodeCountIndex(data, size);
  if (!models[index]) models[index] = new SmallModel(kNodeCounts[index]);
  SmallModel* model = models[index];
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool compiled = model->expression.SetExp(text);
  std::vector<double> expected;
  if (compiled) expected = reference::NodeByNode(model->expression, model->nodes);
  const bool evaluated =
      model->expression.Evaluate(model->nodes, static_cast<unsigned int>(model->valueSeg), 0);
  if (compiled != evaluated) __builtin_trap();  // a compiled text always evaluates, a failed one never
  const SegValues values = FindSegValues(model->nodes, model->valueSeg);
  for (int i = 0; compiled && i < model->count; ++i) {
    if (!reference::SameValue(expected[static_cast<std::size_t>(i)], values.at(i)[0])) __builtin_trap();
  }
  // Every input starts from the same values, so a finding replays from its input alone.
  model->ResetValues();
  return 0;
}
