// Evaluation of the start-up expression over the start-up mesh, next to a
// plain C++ loop computing the same formula (the floor) and muparser
// evaluating the same text node by node; then compile times of SetExp.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "expr/expression.h"
#include "mesh/elem_ary_set.h"
#include "text/messages.h"
#include "mesh/node_ary_set.h"
#include "mesh/rect_mesh.h"
#include "tests/support/quiet_console.h"

namespace {

constexpr double kTime = 1.0;

// The program's model: the rectangle mesh, "温度" beside "座標", keys x, y, t
// and the start-up expression compiled.
struct StartupModel {
  StartupModel() {
    QuietConsole quiet;
    ElemDesc tri, lower, right, upper, left;
    MakeRectMesh(2.0, 40, 2.0, 40, tri, lower, right, upper, left, nodeSet, elemSet);
    nodeId = nodeSet.ids.at(0);
    CNodeAry& na = Nodes();
    coordSeg = tri[2];
    valueSeg = na.AddSegment(0, {CNodeSeg{na.GetFreeSegID(), msg::kValueSegName, 1}})[0];

    CVarKey key;
    key.kind = KEY_NODE_SEGMENT;
    key.segID = static_cast<unsigned int>(coordSeg);
    key.name = "x";
    key.component = 0;
    expression.SetKey(key);
    key.name = "y";
    key.component = 1;
    expression.SetKey(key);
    CVarKey t;
    t.kind = KEY_FIXED_VALUE;
    t.name = "t";
    t.value = kTime;
    expression.SetKey(t);
    expression.SetExp(msg::kStartupExpression);
  }

  CNodeAry& Nodes() { return nodeSet.GetNodeAry(nodeId); }
  const CNodeSeg& Seg(int id) { return Nodes().segs[static_cast<std::size_t>(Nodes().GetSegIndex(id))]; }

  CNodeArySet nodeSet;
  CElemArySet elemSet;
  int nodeId = 0, coordSeg = 0, valueSeg = 0;
  CExpression expression;
};

StartupModel& Model() {
  static StartupModel* model = new StartupModel;
  return *model;
}

// Where the coordinates are read and the values written, node by node.
struct NodeColumns {
  const double* coords;  // x at coords[i * coordStride], y one further
  std::size_t coordStride;
  double* values;
  std::size_t valueStride;
  int nodeCount;
};

NodeColumns Columns(StartupModel& m) {
  CNodeAry& na = m.Nodes();
  const CNodeSeg& c = m.Seg(m.coordSeg);
  const CNodeSeg& v = m.Seg(m.valueSeg);
  return NodeColumns{na.blockValues[c.block].data() + c.offset,
                     static_cast<std::size_t>(na.blockStride[c.block]),
                     na.blockValues[v.block].data() + v.offset,
                     static_cast<std::size_t>(na.blockStride[v.block]), na.nodeCount};
}

void CountNodes(benchmark::State& state, int nodeCount) {
  state.counters["per_node"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * nodeCount,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NativeLoop(benchmark::State& state) {
  const NodeColumns n = Columns(Model());
  double t = kTime;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t);
    for (int i = 0; i < n.nodeCount; ++i) {
      const double x = n.coords[i * n.coordStride], y = n.coords[i * n.coordStride + 1];
      n.values[i * n.valueStride] = std::sin(10 * std::sqrt(x * x + y * y) - 2.0 * t) * 0.1;
    }
    benchmark::ClobberMemory();
  }
  CountNodes(state, n.nodeCount);
}
BENCHMARK(BM_NativeLoop);

void BM_Muparser(benchmark::State& state) {
  const NodeColumns n = Columns(Model());
  double x = 0, y = 0, t = kTime;
  mu::Parser parser;
  parser.DefineVar("x", &x);
  parser.DefineVar("y", &y);
  parser.DefineVar("t", &t);
  parser.SetExpr(msg::kStartupExpression);
  for (auto _ : state) {
    for (int i = 0; i < n.nodeCount; ++i) {
      x = n.coords[i * n.coordStride];
      y = n.coords[i * n.coordStride + 1];
      n.values[i * n.valueStride] = parser.Eval();
    }
    benchmark::ClobberMemory();
  }
  CountNodes(state, n.nodeCount);
}
BENCHMARK(BM_Muparser);

void BM_Evaluate(benchmark::State& state) {
  StartupModel& m = Model();
  CNodeAry& na = m.Nodes();
  const unsigned int target = static_cast<unsigned int>(m.valueSeg);
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.expression.Evaluate(na, target, 0));
    benchmark::ClobberMemory();
  }
  CountNodes(state, na.nodeCount);
}
BENCHMARK(BM_Evaluate);

// Texts for the compile benchmark, each of 16 KiB unless named otherwise.
std::string CompileText(int which) {
  const std::size_t size = 16 * 1024;
  std::string text;
  switch (which) {
    case 0:
      return msg::kStartupExpression;
    case 1:  // a realistic long polynomial: terms of the start-up shape
      while (text.size() + 40 < size) text += "sin(10*sqrt(x*x+y*y)-2.0*t)*0.1+";
      return text + "x";
    case 2:  // brackets around one name
      text.assign(size / 2 - 1, '(');
      return text + "x" + std::string(size / 2 - 1, ')');
    case 3:  // nested calls, beyond the nesting bound
      while ((text.size() / 4 + 1) * 5 + 1 <= size) text += "sin(";
      return text + "x" + std::string(text.size() / 4, ')');
    case 4:  // a chain of powers, each split scanning the whole rest
      text = "x";
      while (text.size() + 2 <= size) text += "^x";
      return text;
    case 5:  // a chain of products
      text = "x";
      while (text.size() + 2 <= size) text += "*x";
      return text;
    default:  // a sum, split at its leftmost +
      text = "x";
      while (text.size() + 2 <= size) text += "+x";
      return text;
  }
}

const char* const kCompileNames[] = {"startup", "16KiB_sum_of_terms", "16KiB_brackets",
                                     "16KiB_nested_calls", "16KiB_powers", "16KiB_products",
                                     "16KiB_plain_sum"};

void BM_SetExp(benchmark::State& state) {
  StartupModel& m = Model();
  const std::string text = CompileText(static_cast<int>(state.range(0)));
  bool ok = false;
  {
    QuietConsole quiet;
    for (auto _ : state) ok = m.expression.SetExp(text);
    m.expression.SetExp(msg::kStartupExpression);
  }
  state.SetLabel(std::string(kCompileNames[state.range(0)]) + " (" + std::to_string(text.size()) +
                 " chars, " + (ok ? "compiles" : "fails") + ")");
}
BENCHMARK(BM_SetExp)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// Keeps the per-node times of the three evaluation runs for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions, the median stands for the benchmark.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const auto found = run.counters.find("per_node");
      if (found != run.counters.end()) perNodeNs[run.run_name.function_name] = found->second.value * 1e9;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perNodeNs;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const auto& ns = reporter.perNodeNs;
  const auto native = ns.find("BM_NativeLoop"), mu = ns.find("BM_Muparser"), ours = ns.find("BM_Evaluate");
  if (native == ns.end() || mu == ns.end() || ours == ns.end()) return 0;
  std::printf("\nper node: native %.1f ns, muparser %.1f ns, Evaluate %.1f ns\n", native->second,
              mu->second, ours->second);
  std::printf("Evaluate / native   = %.2f\n", ours->second / native->second);
  std::printf("Evaluate / muparser = %.2f (below 1 beats muparser)\n", ours->second / mu->second);
  std::printf("muparser / native   = %.2f\n", mu->second / native->second);
  return 0;
}
