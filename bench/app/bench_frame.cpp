// The cost of the play step alone; then frames per second of the viewer's
// whole frame — play step, evaluation, surface, overlay and panel, driven by
// the real GLUT main loop — beside the bare surface drawing (clear, camera,
// DrawModel, swap) in the same window; last, a 60 KiB expression committed
// as a paste and Enter would, and the longest frame after it.
// Needs an X server (DISPLAY).
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/callbacks.h"
#include "app/globals.h"
#include "app/panel_actions.h"
#include "app/panel_layout.h"
#include "app/viewer.h"
#include "scene/scene.h"
#include "text/console.h"
#include "text/messages.h"
#include "ui/glui.h"

namespace {

// freeglut tears itself down when its main loop returns, so the whole frame
// runs once, for this many frames, after the bare drawing.
constexpr int kFramesPerRun = 600;
int framesLeft = 0;
double wholeFps = 0, bareFps = 0, playStepMs = 0;
double commitMs = 0, longestFrameMs = 0;
using Clock = std::chrono::steady_clock;
Clock::time_point lastFrame;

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
  // Leaving the main loop closes the window, which would quit the viewer
  // before the figures are out.
  glutCloseFunc(nullptr);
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

// The field's longest text, x^x^...^x, committed through the panel's
// callback (its compile, listing and evaluation), then frames drawn while
// playing: the longest gap between two of them.
void TimedDisplay() {
  OnDisplay();
  glFinish();
  const Clock::time_point now = Clock::now();
  longestFrameMs = std::max(longestFrameMs, std::chrono::duration<double, std::milli>(now - lastFrame).count());
  lastFrame = now;
  --framesLeft;
}

void BM_LongPasteCommit(benchmark::State& state) {
  std::string chain = "x";
  while (chain.size() + 2 <= 60 * 1024) chain += "^x";
  glutSetWindow(mainWindow);
  for (auto _ : state) {
    editExp->set_text(chain.c_str());
    const Clock::time_point start = Clock::now();
    {
      console::Redirect quiet(nullptr);
      OnControl(kControlExpression);
    }
    commitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    glutDisplayFunc(TimedDisplay);
    framesLeft = 10;
    longestFrameMs = 0;
    lastFrame = Clock::now();
    // Events and frames as the main loop takes them, which must go on
    // after this run for the whole frame's.
    while (framesLeft > 0) {
      glutPostRedisplay();
      glutMainLoopEvent();
    }
  }
  // The whole frame's run after this one draws the start-up surface again.
  editExp->set_text(msg::kStartupExpression);
  {
    console::Redirect quiet(nullptr);
    OnControl(kControlExpression);
  }
  glutDisplayFunc(OnDisplay);
}

BENCHMARK(BM_PlayStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSurface)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_LongPasteCommit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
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
  if (commitMs > 0)
    std::printf("a 60 KiB x^x^...^x committed: %.1f ms (compile, listing, evaluation); longest of the next "
                "10 frames %.1f ms\n", commitMs, longestFrameMs);
  benchmark::Shutdown();
  return 0;
}
