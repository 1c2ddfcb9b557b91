// Frames per second of DrawModel on the start-up mesh and values, in the
// off-screen context at 500 x 500, next to the same triangles drawn from
// prebuilt vertex arrays: how far the per-triangle immediate mode is from
// what this machine's GL can do with the same picture.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "render/draw_surface.h"
#include "render/surface_source.h"
#include "render/tri_normal.h"
#include "render/value_color.h"
#include "scene/expression_keys.h"
#include "scene/scene.h"
#include "scene/surface_model.h"
#include "snap/offscreen/offscreen_context.h"
#include "text/console.h"
#include "text/messages.h"

namespace {

constexpr int kSize = 500;


struct Scene {
  CNodeArySet nodeSet;
  CElemArySet elemSet;
  SurfaceIds ids{};
  CModelView camera;
  // The same triangles, flattened for glDrawArrays.
  std::vector<double> positions, normals;
  // Four floats per vertex, the last one alpha, while positions and normals take three doubles.
  // Vertex i must be the same corner in all three arrays.
  std::vector<float> colours;
};

// Global because the benchmark functions receive only the state. It is valid from BuildScene in
// main until the delete at main's end.
Scene* scene = nullptr;

void BuildScene(Scene& s) {
  s.ids = BuildSurfaceModel(s.nodeSet, s.elemSet);
  // The start-up expression at t = 0, as the program compiles and evaluates it.
  CExpression expression;
  // The model comes first, for its coordinate segment's id, and the keys come before SetExp, which
  // needs them to resolve x, y and t.
  BindKeys(expression, s.ids.coordSegId, 0.0);
  expression.SetExp(msg::kStartupExpression);
  EvaluateSurface(expression, s.nodeSet, s.elemSet, s.ids);
  PoseCamera(s.camera);
}

// Copies the corners as they are now, so it must run after BuildScene has evaluated the surface;
// later changes to the values would not reach the arrays. If the surface can't be resolved, the
// arrays stay empty.
void BuildArrays(Scene& s) {
  SurfaceSource source;
  if (!ResolveSurface(s.elemSet, s.nodeSet, s.ids, source)) return;
  double p[3][3], n[3];
  for (int e = 0; e < source.elemCount; ++e) {
    // A triangle without usable corners adds nothing to any array, which keeps the three in step.
    if (!TriangleCorners(source, e, p)) continue;
    TriNormal(n, p[0], p[1], p[2]);
    for (int k = 0; k < 3; ++k) {
      float rgb[3];
      // The colour follows the corner's own height, so it varies across a triangle while the
      // normal is the same at all three corners.
      ValueColor(rgb, p[k][2], kRampMax, kRampMin);
      s.positions.insert(s.positions.end(), p[k], p[k] + 3);
      s.normals.insert(s.normals.end(), n, n + 3);
      s.colours.insert(s.colours.end(), {rgb[0], rgb[1], rgb[2], 1.0f});
    }
  }
}

// The scene as the display callback draws it.
void DrawImmediate(Scene& s) {
  DrawScene(s.camera, s.elemSet, s.nodeSet, s.ids);
  // Waits until GL has finished the frame; without it the time would cover little more than
  // handing over the commands.
  glFinish();
}

// The same scene with the surface from the arrays.
void DrawArrays(Scene& s) {
  BeginScene(s.camera);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  // Set before the enabling below: once colour tracking is on, the current colour is written at
  // once to the tracked material property, and by default that includes ambient.
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_DOUBLE, 0, s.positions.data());
  glNormalPointer(GL_DOUBLE, 0, s.normals.data());
  glColorPointer(4, GL_FLOAT, 0, s.colours.data());
  // Counts vertices, not doubles: two triangles are 18 doubles, so 6 vertices.
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.positions.size() / 3));
  // The arrays are switched off again so that the next frame, drawn either way, doesn't start with
  // them enabled.
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_DEPTH_TEST);
  glFinish();
}

void BM_DrawModelImmediate(benchmark::State& state) {
  for (auto _ : state) DrawImmediate(*scene);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// UseRealTime bases the rate on wall-clock time, since waiting in glFinish may use little CPU
// time. It also adds "/real_time" to the name, which main's lookup relies on.
BENCHMARK(BM_DrawModelImmediate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawVertexArrays(benchmark::State& state) {
  for (auto _ : state) DrawArrays(*scene);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawVertexArrays)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the frames per second of each run for the side-by-side line.
class FpsReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Takes single runs only, no aggregates, and avoids dividing by zero: 30 iterations in 0.5 s
    // give 60. With repetitions the last run's figure stays.
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.real_accumulated_time > 0)
        fps[run.benchmark_name()] = static_cast<double>(run.iterations) / run.real_accumulated_time;
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> fps;
};

// Differences between one frame of each way of drawing.
void ComparePictures(OffscreenContext& context) {
  DrawImmediate(*scene);
  // Read before the second drawing, which replaces the picture in the same context.
  const std::vector<unsigned char> immediate = context.ReadPixels();
  DrawArrays(*scene);
  const std::vector<unsigned char> arrays = context.ReadPixels();
  // These have different units: differing counts channel bytes, four to a pixel, while covered
  // counts whole pixels.
  std::size_t differing = 0, covered = 0;
  int largest = 0;
  // The corner pixel is background.
  for (std::size_t i = 0; i < immediate.size(); i += 4)
    if (immediate[i] != immediate[0] || immediate[i + 1] != immediate[1] || immediate[i + 2] != immediate[2])
      ++covered;
  for (std::size_t i = 0; i < immediate.size(); ++i) {
    // The bytes are widened to int before the subtraction, so 10 - 200 gives -190 and abs makes it
    // 190 with no wrap-around.
    const int d = std::abs(immediate[i] - arrays[i]);
    if (d != 0) ++differing;
    if (d > largest) largest = d;
  }
  std::printf("same picture: %zu of %zu channel bytes differ, by at most %d (surface covers %zu pixels)\n",
              differing, immediate.size(), largest, covered);
}

}  // namespace

int main(int argc, char** argv) {
  // Comes first because the GL calls below need a current context.
  OffscreenContext context(kSize, kSize);
  if (!context.ok()) {
    std::fprintf(stderr, "no off-screen GL context: %s\n", context.error().c_str());
    return 1;
  }
  std::printf("GL: %s, %s, %dx%d off-screen\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), kSize, kSize);
  {
    console::Redirect quiet(nullptr);
    scene = new Scene;
    BuildScene(*scene);
  }
  BuildArrays(*scene);
  SetLightsAndMaterial();
  // Nine doubles per triangle: three corners of three coordinates.
  std::printf("triangles: %zu\n", scene->positions.size() / 9);

  benchmark::Initialize(&argc, argv);
  FpsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // A benchmark left out by a filter has no entry, and the lookup then yields 0; the test below
  // skips the line in that case.
  const double immediate = reporter.fps["BM_DrawModelImmediate/real_time"];
  const double arrays = reporter.fps["BM_DrawVertexArrays/real_time"];
  if (immediate > 0 && arrays > 0)
    std::printf("immediate mode %.1f fps, vertex arrays %.1f fps, vertex arrays / immediate %.2f\n", immediate,
                arrays, arrays / immediate);
  ComparePictures(context);

  {
    // Keeps anything printed while the model is destroyed out of the report.
    console::Redirect quiet(nullptr);
    delete scene;
    scene = nullptr;
  }
  return 0;
}
