// Cost of building the rectangle mesh, per node, at growing sizes: the
// figure should stay flat if the generator is linear in the node count.
#include <benchmark/benchmark.h>

#include <memory>

#include "mesh/rect_mesh.h"
#include "text/console.h"

namespace {

void BM_MakeRectMesh(benchmark::State& state) {
  const int half = static_cast<int>(state.range(0));
  const long nodes = (2L * half + 1) * (2L * half + 1);
  console::Redirect quiet(nullptr);  // the trace lines are not what is timed
  for (auto _ : state) {
    // Fresh sets each time, built and freed outside the timed part so that
    // only one mesh is alive at once.
    state.PauseTiming();
    auto nodeSet = std::make_unique<CNodeArySet>();
    auto elemSet = std::make_unique<CElemArySet>();
    ElemDesc tri, lower, right, upper, left;
    state.ResumeTiming();

    bool made = MakeRectMesh(2.0, half, 2.0, half, tri, lower, right, upper, left, *nodeSet, *elemSet);
    benchmark::DoNotOptimize(made);
    benchmark::DoNotOptimize(elemSet->arys.data());

    state.PauseTiming();
    elemSet.reset();
    nodeSet.reset();
    state.ResumeTiming();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["per_node"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MakeRectMesh)->Arg(40)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
