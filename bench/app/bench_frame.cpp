// The cost of the play step alone; then frames per second of the viewer's
// whole frame — play step, evaluation, surface, overlay and panel, driven by
// the real GLUT main loop — beside the bare surface drawing (clear, camera,
// DrawModel, swap) in the same window.
// Needs an X server (DISPLAY).
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/callbacks.h"
#include "app/globals.h"
#include "app/viewer.h"
#include "scene/scene.h"
#include "text/console.h"
#include "text/messages.h"

namespace {

// freeglut tears itself down when its main loop returns, so the whole frame
// runs once, for this many frames, after the bare drawing.
constexpr int kFramesPerRun = 600;
int framesLeft = 0;
double wholeFps = 0, bareFps = 0, playStepMs = 0;

void CountedDisplay() {
  OnDisplay();
  glFinish();
  if (--framesLeft <= 0) glutLeaveMainLoop();
}

void BareFrame() {
  DrawScene(modelView, *pElemArySet, *pNodeArySet, surfIds);
  glutSwapBuffers();
  glFinish();
}

void BM_WholeFrame(benchmark::State& state) {
  glutSetWindow(mainWindow);
  glutDisplayFunc(CountedDisplay);
  for (auto _ : state) {
    framesLeft = kFramesPerRun;
    glutMainLoop();
  }
  state.counters["fps"] =
      benchmark::Counter(kFramesPerRun, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BareSurface(benchmark::State& state) {
  glutSetWindow(mainWindow);
  for (auto _ : state) BareFrame();
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// The play step alone: t + 0.1 through the Time field, SetTimeKey and the
// evaluation of the surface's 6561 nodes.
void BM_PlayStep(benchmark::State& state) {
  isPlaying = true;
  const double startTime = curTime;
  for (auto _ : state) PlayStep();
  curTime = startTime;
}

BENCHMARK(BM_PlayStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSurface)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Reads the fps counters as the runs report them.
class FpsReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Its time unit is the millisecond.
      if (run.benchmark_name().rfind("BM_PlayStep", 0) == 0) playStepMs = run.GetAdjustedRealTime();
      const auto it = run.counters.find("fps");
      if (it == run.counters.end()) continue;
      if (run.benchmark_name().rfind("BM_WholeFrame", 0) == 0) wholeFps = it->second.value;
      if (run.benchmark_name().rfind("BM_BareSurface", 0) == 0) bareFps = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// The viewer as the program starts it, without its console lines.
void StartQuietly(int* argc, char** argv) {
  console::Redirect quiet(nullptr);
  StartViewer(argc, argv, msg::kStartupExpression);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  for (int i = 0; i < 20; ++i) glutMainLoopEvent();  // map, reshape, first frames
}

}  // namespace

int main(int argc, char** argv) {
  StartQuietly(&argc, argv);

  benchmark::Initialize(&argc, argv);
  FpsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (wholeFps > 0 && bareFps > 0) {
    std::printf("whole frame %.1f fps, bare surface %.1f fps: the whole frame costs %.1f%% more\n",
                wholeFps, bareFps, (bareFps / wholeFps - 1.0) * 100.0);
  }
  if (playStepMs > 0) std::printf("play step (time, key, evaluation of the surface) %.3f ms\n", playStepMs);
  benchmark::Shutdown();
  return 0;
}
