// Evaluation of five expressions over rectangle meshes of 6561 and 160801
// nodes: Evaluate beside a plain C++ loop computing the same formula (the
// floor), muparser node by node and in its bulk mode, and fparser after
// Optimize(). At the end, a table of ns per node and the ratio of each to
// the native loop. Compile times are bench_compile's (compile_bench.cpp).
#include <benchmark/benchmark.h>
#include <fparser.hh>
#include <muParser.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "expr/expression.h"
#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "mesh/seg_values.h"
#include "scene/expression_keys.h"
#include "scene/surface_model.h"
#include "text/console.h"
#include "text/messages.h"

namespace {

// Each engine gets this same t, through its own binding, so that the results stand for one instant
// of the surface.
constexpr double kTime = 1.0;

// Written so that the language's leftmost split of + and - chains and the
// libraries' usual precedence read each text the same way.
const char kLong[] =
    "sin(x)*cos(y)+sin(2*x)*cos(3*y)+sqrt(x*x+y*y+1)*sin(x*y+t)+cos(x*x-y)*sqrt(abs(x)+1)"
    "+sin(x+y)*cos(x-y)*sqrt(2+sin(t))+sqrt(abs(y)+0.5)*cos(2*x+y)+sin(cos(x)*sqrt(y*y+2))";

// The name becomes the middle part of the benchmark's name and the table's first column; the text
// goes unchanged to Evaluate, muparser and fparser.
struct Case {
  const char* name;
  const char* text;
};
// The position matters: entry k is timed against Native<k> through kNative, so an entry added,
// moved or reworded here needs the same change in both, or the ratios compare different formulas.
const Case kCases[] = {
    {"startup", msg::kStartupExpression},
    {"x*y", "x*y"},
    {"gauss", "exp(-(x*x+y*y)*4)*cos(t)"},
    {"floor_pow", "floor(x*5)/5+abs(y)^0.5"},
    {"long", kLong},
};
constexpr int kCaseCount = sizeof kCases / sizeof kCases[0];
// Divisions on each side of the centre, so a mesh has (2 * half + 1) squared nodes: 200 gives 401
// * 401 = 160801.
const int kHalfDivisions[] = {kSurfaceHalfDivisions, 200};  // 6561 and 160801 nodes

// The same formulas in C++, case by case.
template <int K>
double Native(double x, double y, double t);
// A specialization for each case lets the compiler build the formula into BM_Native's loop, with
// no call through a pointer per node.
template <>
double Native<0>(double x, double y, double t) {
  return std::sin(10 * std::sqrt(x * x + y * y) - 2.0 * t) * 0.1;
}
template <>
double Native<1>(double x, double y, double) {
  return x * y;
}
template <>
double Native<2>(double x, double y, double t) {
  return std::exp(-(x * x + y * y) * 4) * std::cos(t);
}
// The power stays a std::pow because the text has ^0.5; a sqrt would make the floor do other work
// than the parsers. At x = 0.5, y = 0.25 it gives floor(2.5) / 5 + 0.5 = 0.9.
template <>
double Native<3>(double x, double y, double) {
  return std::floor(x * 5) / 5 + std::pow(std::fabs(y), 0.5);
}
template <>
double Native<4>(double x, double y, double t) {
  return std::sin(x) * std::cos(y) + std::sin(2 * x) * std::cos(3 * y) +
         std::sqrt(x * x + y * y + 1) * std::sin(x * y + t) +
         std::cos(x * x - y) * std::sqrt(std::fabs(x) + 1) +
         std::sin(x + y) * std::cos(x - y) * std::sqrt(2 + std::sin(t)) +
         std::sqrt(std::fabs(y) + 0.5) * std::cos(2 * x + y) +
         std::sin(std::cos(x) * std::sqrt(y * y + 2));
}

// The program's model, finer for the larger node count.
struct Mesh {
  // The ids must be set before Coords() is called, since both lookups go through them. The console
  // stays quiet until the constructor ends.
  explicit Mesh(int halfDivisions) {
    console::Redirect quiet(nullptr);
    ids = BuildSurfaceModel(nodeSet, elemSet, halfDivisions);
    const SegValues coords = Coords();
    for (int i = 0; i < coords.count; ++i) {
      xs.push_back(coords.at(i)[0]);
      ys.push_back(coords.at(i)[1]);
    }
  }
  CNodeAry& Nodes() { return NodeAryOf(nodeSet, elemSet, ids.elemAryId, ids.coordConnSegId); }
  SegValues Coords() { return FindSegValues(Nodes(), ids.coordSegId); }
  // The segment the per-node loops and Evaluate write their results to. Each run overwrites the
  // last one's values, which is harmless because the formulas read only coordinates and t.
  SegValues Values() { return FindSegValues(Nodes(), ids.valueSegId); }

  CNodeArySet nodeSet;
  CElemArySet elemSet;
  SurfaceIds ids;
  std::vector<double> xs, ys;  // contiguous copies for muparser's bulk mode
};

// Builds a mesh at its first use and keeps it until the program ends, so all benchmarks of one
// size share it. The callers fetch it ahead of their timed loop, which keeps the building out of
// the figures.
Mesh& MeshOf(int halfDivisions) {
  static std::map<int, std::unique_ptr<Mesh>> meshes;
  std::unique_ptr<Mesh>& mesh = meshes[halfDivisions];
  // The lookup above inserts an empty pointer for a new size, so null means not built yet.
  if (!mesh) mesh = std::make_unique<Mesh>(halfDivisions);
  return *mesh;
}

void CountNodes(benchmark::State& state, int nodeCount) {
  state.counters["per_node"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * nodeCount,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <int K>
void BM_Native(benchmark::State& state, int halfDivisions) {
  Mesh& mesh = MeshOf(halfDivisions);
  const SegValues coords = mesh.Coords(), values = mesh.Values();
  double t = kTime;
  for (auto _ : state) {
    // Makes t look changed on every pass; otherwise the compiler could work out terms such as
    // cos(t) in advance, which would flatter the floor.
    benchmark::DoNotOptimize(t);
    for (int i = 0; i < coords.count; ++i) {
      values.at(i)[0] = Native<K>(coords.at(i)[0], coords.at(i)[1], t);
    }
    // Makes the compiler treat the stored values as read, so it can't drop the writes or merge the
    // passes.
    benchmark::ClobberMemory();
  }
  CountNodes(state, coords.count);
}

void BM_Evaluate(benchmark::State& state, const char* text, int halfDivisions) {
  Mesh& mesh = MeshOf(halfDivisions);
  CExpression expression;
  {
    console::Redirect quiet(nullptr);
    // The keys come before SetExp, which resolves the names in the text against them.
    BindKeys(expression, mesh.ids.coordSegId, kTime);
    // After SkipWithError the timed loop below runs no iterations, so a text that fails to compile
    // yields an error and no time.
    if (!expression.SetExp(text)) state.SkipWithError("does not compile");
  }
  const unsigned int target = static_cast<unsigned int>(mesh.ids.valueSegId);
  for (auto _ : state) {
    // The node array is looked up once per pass, inside the timing; its cost is spread over all
    // the nodes.
    benchmark::DoNotOptimize(expression.Evaluate(mesh.Nodes(), target, 0));
    benchmark::ClobberMemory();
  }
  CountNodes(state, mesh.Nodes().nodeCount);
}

// muparser has no floor of its own.
double Floor(double x) { return std::floor(x); }

// The caller defines x, y and t first, because the trial Eval already needs them. For the bulk
// parser that Eval reads element 0 of each array.
void SetUpMuparser(mu::Parser& parser, const char* text) {
  parser.DefineFun("floor", Floor);
  parser.SetExpr(text);
  parser.Eval();  // parses now, so that an error shows before the timing
}

void BM_Muparser(benchmark::State& state, const char* text, int halfDivisions) {
  Mesh& mesh = MeshOf(halfDivisions);
  const SegValues coords = mesh.Coords(), values = mesh.Values();
  // The parser keeps the addresses of these three, so assigning to them in the loop is all it
  // takes to pass a node's coordinates. They are declared before the parser and so outlive it.
  double x = 0, y = 0, t = kTime;
  mu::Parser parser;
  parser.DefineVar("x", &x);
  parser.DefineVar("y", &y);
  parser.DefineVar("t", &t);
  SetUpMuparser(parser, text);
  for (auto _ : state) {
    for (int i = 0; i < coords.count; ++i) {
      x = coords.at(i)[0];
      y = coords.at(i)[1];
      values.at(i)[0] = parser.Eval();
    }
    benchmark::ClobberMemory();
  }
  CountNodes(state, coords.count);
}

// Bulk mode reads x and y from contiguous arrays made before the timing and
// writes a contiguous result: less work than the others do.
void BM_MuparserBulk(benchmark::State& state, const char* text, int halfDivisions) {
  Mesh& mesh = MeshOf(halfDivisions);
  const int n = static_cast<int>(mesh.xs.size());
  // In bulk mode each variable is read at the node's index, so even the constant t needs an array
  // with one element per node.
  std::vector<double> ts(mesh.xs.size(), kTime), results(mesh.xs.size());
  mu::Parser parser;
  parser.DefineVar("x", mesh.xs.data());
  parser.DefineVar("y", mesh.ys.data());
  parser.DefineVar("t", ts.data());
  SetUpMuparser(parser, text);
  for (auto _ : state) {
    parser.Eval(results.data(), n);
    benchmark::ClobberMemory();
  }
  CountNodes(state, n);
}

void BM_Fparser(benchmark::State& state, const char* text, int halfDivisions) {
  Mesh& mesh = MeshOf(halfDivisions);
  const SegValues coords = mesh.Coords(), values = mesh.Values();
  FunctionParser parser;
  // Parse returns -1 on success and otherwise the position of the error, which can be 0; hence the
  // test for >= 0.
  if (parser.Parse(text, "x,y,t") >= 0) state.SkipWithError(parser.ErrorMsg());
  parser.Optimize();
  // The order follows the "x,y,t" given to Parse; t is set once and stays.
  double vars[3] = {0, 0, kTime};
  for (auto _ : state) {
    for (int i = 0; i < coords.count; ++i) {
      vars[0] = coords.at(i)[0];
      vars[1] = coords.at(i)[1];
      values.at(i)[0] = parser.Eval(vars);
    }
    benchmark::ClobberMemory();
  }
  CountNodes(state, coords.count);
}

using NativeFn = void (*)(benchmark::State&, int);
// Indexed like kCases.
const NativeFn kNative[kCaseCount] = {BM_Native<0>, BM_Native<1>, BM_Native<2>, BM_Native<3>,
                                      BM_Native<4>};

// These are the table's columns and also the first part of each benchmark's name. They must match
// the prefixes in RegisterEvaluations; a name that doesn't is shown as "-".
const char* const kEngines[] = {"native", "Evaluate", "muparser", "muparser_bulk", "fparser"};

void RegisterEvaluations() {
  for (const int halfDivisions : kHalfDivisions) {
    const int side = 2 * halfDivisions + 1;
    for (int k = 0; k < kCaseCount; ++k) {
      // Gives names such as "native/x*y/160801". PrintTable puts together the same string to find
      // the result, so the two must change together.
      const std::string suffix = std::string("/") + kCases[k].name + "/" + std::to_string(side * side);
      const char* text = kCases[k].text;
      benchmark::RegisterBenchmark(("native" + suffix).c_str(), kNative[k], halfDivisions);
      benchmark::RegisterBenchmark(("Evaluate" + suffix).c_str(), BM_Evaluate, text, halfDivisions);
      benchmark::RegisterBenchmark(("muparser" + suffix).c_str(), BM_Muparser, text, halfDivisions);
      benchmark::RegisterBenchmark(("muparser_bulk" + suffix).c_str(), BM_MuparserBulk, text,
                                   halfDivisions);
      benchmark::RegisterBenchmark(("fparser" + suffix).c_str(), BM_Fparser, text, halfDivisions);
    }
  }
}

// Keeps the per-node time of every evaluation run, by name, for the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions, the minimum stands for the benchmark.
      if (run.run_type == Run::RT_Aggregate) continue;
      const auto found = run.counters.find("per_node");
      if (found == run.counters.end()) continue;
      // The name as registered, without the parts the library appends for options such as
      // repetitions, so it equals the key PrintTable looks up.
      const std::string name = run.run_name.function_name;
      // The counter holds seconds per node: 1e-8 becomes 10 ns.
      const double ns = found->second.value * 1e9;
      const auto kept = perNodeNs.find(name);
      if (kept == perNodeNs.end() || ns < kept->second) perNodeNs[name] = ns;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perNodeNs;
};

void PrintTable(const std::map<std::string, double>& ns) {
  std::printf("\nns per node (ratio to native); fastest library marked *\n");
  std::printf("%-10s %7s", "expression", "nodes");
  for (const char* engine : kEngines) std::printf(" %20s", engine);
  std::printf("\n");
  for (const int halfDivisions : kHalfDivisions) {
    const int side = 2 * halfDivisions + 1;
    for (const Case& c : kCases) {
      const std::string suffix = std::string("/") + c.name + "/" + std::to_string(side * side);
      const auto native = ns.find(std::string("native") + suffix);
      // Without the native time there is no ratio, so a filter that leaves it out drops the whole
      // row, even if other engines ran.
      if (native == ns.end()) continue;
      double best = 0;
      const char* bestName = "";
      for (const char* engine : kEngines) {
        const auto found = ns.find(engine + suffix);
        // The native loop is the yardstick and can't win the star.
        if (found == ns.end() || std::string(engine) == "native") continue;
        // Zero means that no library has been found yet.
        if (best == 0 || found->second < best) {
          best = found->second;
          bestName = engine;
        }
      }
      std::printf("%-10s %7d", c.name, side * side);
      for (const char* engine : kEngines) {
        const auto found = ns.find(engine + suffix);
        if (found == ns.end()) {
          std::printf(" %20s", "-");
          continue;
        }
        char cell[40];
        // With native at 8 ns and an engine at 10 ns the cell reads "10.00 (1.25x)". If no library
        // ran, bestName is empty and matches no engine.
        std::snprintf(cell, sizeof cell, "%.2f (%.2fx)%s", found->second,
                      found->second / native->second, std::string(engine) == bestName ? "*" : " ");
        std::printf(" %20s", cell);
      }
      std::printf("\n");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // muparser's bulk mode spreads over OpenMP threads; one thread makes the
  // comparison per core, like the others. The variable is read at load time.
  if (std::getenv("OMP_NUM_THREADS") == nullptr) {
    // Setting the variable here is too late for this process, so it starts itself again with the
    // same arguments. The second time the variable is found and the branch is skipped, which ends
    // the loop; a value set by the user is kept. If execv fails it returns, and the run goes on in
    // this process.
    setenv("OMP_NUM_THREADS", "1", 1);
    execv("/proc/self/exe", argv);
  }
  RegisterEvaluations();
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows, so whatever is left is a mistake and ends the run
  // before any timing.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintTable(reporter.perNodeNs);
  std::printf("muparser_bulk runs with OMP_NUM_THREADS=%s\n", std::getenv("OMP_NUM_THREADS"));
  return 0;
}
