// Nodes and megabytes per second of each mesh format at 81, 401 and 2001
// nodes a side: its writer alone (into memory), and its writer streaming
// through OutputFile into a folder of the benchmark's own (TMPDIR, else
// /tmp), which syncs the file to the disk, as the command writes it. Where
// the second rate is far below the first, the export is bound by the disk,
// not by the formatting (bench/snap/mesh_write_bench.sh puts it beside the
// disk's own rate).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "expr/expression.h"
#include "scene/expression_keys.h"
#include "scene/surface_model.h"
#include "snap/mesh/mesh_file.h"
#include "snap/output/output_format.h"
#include "snap/output/replace_file.h"
#include "text/console.h"

namespace {

// The viewer's start-up surface at t = 0.5 on a mesh of nodes x nodes.
const SurfaceMesh& Surface(int nodes) {
  static std::map<int, SurfaceMesh> made;
  auto found = made.find(nodes);
  if (found != made.end()) return found->second;
  console::Redirect quiet(nullptr);
  CNodeArySet nodeSet;
  CElemArySet elemSet;
  const SurfaceIds ids = BuildSurfaceModel(nodeSet, elemSet, (nodes - 1) / 2);
  CExpression expression;
  BindKeys(expression, ids.coordSegId, 0.5);
  expression.SetExp("sin(10*sqrt(x*x+y*y)-2.0*t)*0.1");
  EvaluateSurface(expression, nodeSet, elemSet, ids);
  SurfaceSource source;
  SurfaceMesh mesh;
  if (!ResolveSurface(elemSet, nodeSet, ids, source) || !TakeSurfaceMesh(source, mesh)) std::abort();
  return made[nodes] = std::move(mesh);
}

// Every mesh format the command writes; range(1) of the benchmarks indexes this.
const std::vector<const OutputFormat*>& MeshFormats() {
  static const std::vector<const OutputFormat*> formats = [] {
    std::vector<const OutputFormat*> meshes;
    for (const OutputFormat& format : kOutputFormats) {
      if (IsMesh(format)) meshes.push_back(&format);
    }
    return meshes;
  }();
  return formats;
}

std::string Folder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench-mesh-XXXXXX";
    if (!mkdtemp(&pattern[0])) std::abort();
    return pattern;
  }();
  return folder;
}

void Report(benchmark::State& state, int nodes, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["nodes_per_s"] =
      benchmark::Counter(static_cast<double>(nodes) * nodes, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// What the command writes: the file streamed, then its commit (the sync).
// The size written, 0 on an error.
size_t WriteFile(const std::string& path, const SurfaceMesh& mesh, const OutputFormat& format,
                 std::string* reason) {
  OutputFile file;
  size_t bytes = 0;
  if (file.Open(path) && format.writeMesh(mesh, [&](const unsigned char* b, size_t n) {
        bytes += n;
        return file.Write(b, n);
      }) && file.Commit())
    return bytes;
  *reason = file.error();
  return 0;
}

// range(0): nodes a side; range(1): the format, an index into kFormats.
void BM_Encode(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  const SurfaceMesh& mesh = Surface(nodes);
  const OutputFormat& format = *MeshFormats()[static_cast<std::size_t>(state.range(1))];
  state.SetLabel(std::string("mesh.") + format.ending);
  size_t bytes = 0;
  std::vector<unsigned char> file;
  for (auto _ : state) {
    file.clear();
    format.writeMesh(mesh, [&file](const unsigned char* b, size_t n) {
      file.insert(file.end(), b, b + n);
      return true;
    });
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  Report(state, nodes, bytes);
}

void BM_EncodeAndWrite(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  const SurfaceMesh& mesh = Surface(nodes);
  const OutputFormat& format = *MeshFormats()[static_cast<std::size_t>(state.range(1))];
  const std::string name = std::string("mesh.") + format.ending;
  const std::string path = Folder() + "/" + name;
  state.SetLabel(name);
  size_t bytes = 0;
  std::string reason;
  for (auto _ : state) {
    bytes = WriteFile(path, mesh, format, &reason);
    if (bytes == 0) {
      state.SkipWithError(reason.c_str());
      break;
    }
  }
  unlink(path.c_str());
  Report(state, nodes, bytes);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int nodes : {81, 401, 2001})
    for (std::size_t format = 0; format < MeshFormats().size(); ++format)
      b->Args({nodes, static_cast<int64_t>(format)});
  // Real time: the OBJ formatting runs on several threads.
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Encode)->Apply(Sizes);
BENCHMARK(BM_EncodeAndWrite)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rmdir(Folder().c_str());
  return 0;
}
