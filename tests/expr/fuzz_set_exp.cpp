// libFuzzer target: any bytes as expression text into SetExp, then Evaluate
// over nodes with awkward values, whether the text compiled or not;
// what compiles is also run node by node with DoOperation, and the values
// must agree, so fuzzing checks the block engine as well as the compiler.
// A text of up to kReferenceLength bytes is also split by the rescanning
// splitter the compiler once had: its tokens and lines must be the same.
// Long texts are fuzzed too, run with a timeout, so that a compile slower
// than linear shows up as a finding; they evaluate over the fewest nodes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "expr/compiler.h"
#include "mesh/seg_values.h"
#include "tests/expr/node_by_node.h"
#include "tests/expr/reference_split.h"
#include "tests/expr/test_model.h"
#include "text/console.h"

namespace {

using testmodel::Model;

// Values at the operators' domain edges, and ordinary ones.
constexpr double kAwkward[] = {-1.0, 0.0, -0.0, 1e-30, 1e-20, -8.0, 0.5,
                               __builtin_nan(""), __builtin_inf(), -__builtin_inf(), 3.0};
constexpr int kAwkwardCount = sizeof kAwkward / sizeof kAwkward[0];
// Node counts below, at and across the evaluation's 512-node blocks, so that
// runs over several blocks and a partial last block are fuzzed too.
constexpr int kNodeCounts[] = {11, 511, 512, 513, 1536, 2600};
constexpr int kNodeCountCount = sizeof kNodeCounts / sizeof kNodeCounts[0];

void ResetValues(Model& model) {
  const SegValues values = FindSegValues(model.nodes, model.valueSeg);
  for (int i = 0; i < values.count; ++i) values.at(i)[0] = kAwkward[(i * 5 + 2) % kAwkwardCount];
}

// The program's keys on count nodes at t = 0.5, each coordinate and value
// taken from kAwkward in a different order, and z on the values.
Model* MakeModel(int count) {
  std::vector<std::pair<double, double>> xy;
  for (int i = 0; i < count; ++i) {
    xy.push_back({kAwkward[i % kAwkwardCount], kAwkward[(i * 3 + 1) % kAwkwardCount]});
  }
  Model* model = new Model(xy, 0.5);
  model->expression.SetKey(testmodel::SegmentKey("z", static_cast<unsigned int>(model->valueSeg), 0));
  ResetValues(*model);
  return model;
}

// Longer texts are not split the old way: that takes time in the square of the length.
constexpr std::size_t kReferenceLength = 4096;

// SetExp's steps up to the split, by either splitter: the token texts,
// kinds and codes, and the lines printed, in one text.
template <typename Split>
std::string SplitOutcome(std::string text, Split split) {
  std::ostringstream lines;
  console::Redirect capture(&lines);
  RemoveBlank(text);
  StripBracket(text);
  std::vector<CToken> tokens{CToken{text}};
  tokens.reserve(text.size() + 1);
  const bool ok = !text.empty() && split(0, tokens);
  std::string outcome = lines.str() + (ok ? "ok\n" : "failed\n");
  for (const CToken& t : tokens) outcome += ok ? t.text + ' ' + std::to_string(t.kind) + ' ' + std::to_string(t.code) + '\n' : "";
  return outcome;
}

// The node count follows from the input, so a finding replays from it alone.
int NodeCountIndex(const std::uint8_t* data, std::size_t size) {
  if (size > kReferenceLength) return 0;
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return static_cast<int>(hash % kNodeCountCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Model* models[kNodeCountCount] = {};
  const int index = NodeCountIndex(data, size);
  if (!models[index]) models[index] = MakeModel(kNodeCounts[index]);
  Model* model = models[index];
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (size <= kReferenceLength &&
      SplitOutcome(text, [](int i, std::vector<CToken>& t) { return SplitToken(i, t); }) !=
          SplitOutcome(text, [](int i, std::vector<CToken>& t) { return reference::SplitToken(i, t); }))
    __builtin_trap();  // the linear split differs from the rescanning one
  const bool compiled = model->expression.SetExp(text);
  std::vector<double> expected;
  if (compiled) expected = reference::NodeByNode(model->expression, model->nodes);
  const bool evaluated =
      model->expression.Evaluate(model->nodes, static_cast<unsigned int>(model->valueSeg), 0);
  if (compiled != evaluated) __builtin_trap();  // a compiled text always evaluates, a failed one never
  const SegValues values = FindSegValues(model->nodes, model->valueSeg);
  for (int i = 0; compiled && i < values.count; ++i) {
    if (!reference::SameValue(expected[static_cast<std::size_t>(i)], values.at(i)[0])) __builtin_trap();
  }
  // Every input starts from the same values, so a finding replays from its input alone.
  ResetValues(*model);
  return 0;
}
