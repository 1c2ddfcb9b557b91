// The shell driven in-process on a real window and panel, started by the
// program's own start-up: the start-up model, the play step's time
// arithmetic and the panel callback.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "app/callbacks.h"
#include "app/globals.h"
#include "app/panel_actions.h"
#include "app/panel_layout.h"
#include "app/viewer.h"
#include "mesh/seg_values.h"
#include "scene/surface_model.h"
#include "scene/time_field.h"
#include "text/console.h"
#include "text/messages.h"
#include "ui/glui.h"

namespace {

// One window and panel for the whole process, as in the program.
class Shell : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so every test works on the same globals. The argument
  // count and strings are static, so a pointer kept to them stays valid after this returns.
  static void SetUpTestSuite() {
    console::Redirect quiet(nullptr);
    static int argc = 1;
    static char name[] = "shell_test";
    static char* argv[] = {name, nullptr};
    StartViewer(&argc, argv, msg::kStartupExpression);
  }

  // Puts back the expression, play state and time that an earlier test may have left changed. The
  // camera is not reset here, so tests that turn or move it save and restore modelView themselves.
  void SetUp() override {
    Commit(msg::kStartupExpression);
    isPlaying = true;
    curTime = 0.0;
    editTime->set_float_val(0.0f);
  }

  // Commits text as if typed into the Expression field.
  static std::string Commit(const std::string& text) {
    // The field is filled and its callback called by hand, with no GLUT event loop running. The
    // result is what the commit printed, which lets tests check messages.
    editExp->set_text(text.c_str());
    std::ostringstream out;
    console::Redirect to(&out);
    OnControl(kControlExpression);
    return out.str();
  }

  // Looked up again on each call through surfIds, so no test holds on to a node array across a
  // commit.
  static CNodeAry& Nodes() {
    return NodeAryOf(*pNodeArySet, *pElemArySet, surfIds.elemAryId, surfIds.coordConnSegId);
  }

  static double ValueAt(int node) { return FindSegValues(Nodes(), surfIds.valueSegId).at(node)[0]; }

  static double CoordAt(int node, int c) {
    return FindSegValues(Nodes(), surfIds.coordSegId).at(node)[c];
  }
};

TEST_F(Shell, StartUpFillsTheValueSegmentAtTimeZero) {
  CNodeAry& nodes = Nodes();
  ASSERT_EQ(nodes.nodeCount, 6561);
  // A stride of 97 samples 68 of the 6561 nodes (81 * 81), from 0 to 6499.
  for (int i = 0; i < nodes.nodeCount; i += 97) {
    const double x = CoordAt(i, 0), y = CoordAt(i, 1);
    EXPECT_NEAR(ValueAt(i), std::sin(10 * std::sqrt(x * x + y * y)) * 0.1, 1e-12) << i;
  }
}

// The exact comparisons are deliberate. Ten steps of 0.1 rounded to float each time end one float
// above 1, at 1 + 2^-23, while the same sum in double would end just below 1.
TEST_F(Shell, PlayStepHoldsTimeAtSinglePrecision) {
  for (int i = 0; i < 10; ++i) PlayStep();
  EXPECT_EQ(curTime, 1.0000001192092896);
  for (int i = 0; i < 90; ++i) PlayStep();
  EXPECT_EQ(curTime, 10.000001907348633);
  // The surface follows: node 0 is (-1, -1).
  EXPECT_NEAR(ValueAt(0), std::sin(10 * std::sqrt(2.0) - 2.0 * curTime) * 0.1, 1e-12);
}

// 999.95 plus a step of 0.1 would be 1000.05, so the first step is cut to 1000 and the second has
// to stay there.
TEST_F(Shell, PlayStepStopsAtTheTimeFieldsLimit) {
  curTime = 999.95;
  PlayStep();
  EXPECT_EQ(curTime, 1000.0);
  PlayStep();
  EXPECT_EQ(curTime, 1000.0);
  EXPECT_EQ(editTime->get_float_val(), 1000.0f);
}

// The picture command takes its frames' times without a field.
TEST_F(Shell, TimeFieldValueIsWhatTheTimeFieldMakesOfAStep) {
  // Each side feeds its own result into its next step, so a single difference in rounding would
  // carry on. ASSERT stops at the first step that differs.
  double time = 0.0, fieldless = 0.0;
  for (int i = 0; i < 200; ++i) {
    time = StepTime(*editTime, time);
    fieldless = TimeFieldValue(fieldless + kTimeStep);
    ASSERT_EQ(fieldless, time) << "step " << i;
  }
  // Single steps from starts that a run from zero does not reach: below zero, next to the limit
  // and far beyond it.
  for (const double t : {1.3, -0.05, 999.95, 1e9, -1000.05, -1e9}) {
    EXPECT_EQ(TimeFieldValue(t + kTimeStep), StepTime(*editTime, t)) << t;
  }
}

TEST_F(Shell, PlayStepNeedsPlayingAndAnExpressionOfTime) {
  isPlaying = false;
  PlayStep();
  EXPECT_EQ(curTime, 0.0);

  // Now only the second condition fails: the viewer is playing, but the expression has no t.
  isPlaying = true;
  Commit("sin(x)");
  const double before = ValueAt(0);
  PlayStep();
  EXPECT_EQ(curTime, 0.0);
  EXPECT_EQ(ValueAt(0), before);
}

TEST_F(Shell, CommittingAnExpressionPrintsItRestartsTimeAndFollowsT) {
  // Time is moved to about 0.5 first, so that the return to zero can be seen.
  for (int i = 0; i < 5; ++i) PlayStep();
  const std::string out = Commit("x*y");
  // rfind at position 0 tests only how the output begins; whatever is printed after the postfix
  // form is left open.
  EXPECT_EQ(out.rfind("x*y\nSetExp->\ny x * \n", 0), 0u) << out;
  EXPECT_EQ(curTime, 0.0);
  EXPECT_EQ(editTime->get_float_val(), 0.0f);
  EXPECT_FALSE(timeIsUsed);
  EXPECT_NEAR(ValueAt(0), 1.0, 1e-12);  // (-1) * (-1)

  Commit("x*y+t");
  EXPECT_TRUE(timeIsUsed);
}

TEST_F(Shell, AnExpressionCommittedWhilePausedIsShownAtTimeZero) {
  isPlaying = false;
  editTime->set_float_val(0.5f);
  OnControl(kControlTime);
  // With the expression t, a node's value is the very time it was evaluated at, so a stale time
  // would show directly.
  Commit("t");
  EXPECT_EQ(editTime->get_float_val(), 0.0f);
  EXPECT_EQ(ValueAt(0), 0.0);  // not the 0.5 the field said before
}

TEST_F(Shell, AFailedCompileKeepsTheLastSurface) {
  Commit("x*y");
  const std::string out = Commit("(x");
  EXPECT_EQ(out, std::string("(x\nSetExp->\n") + msg::kErrBracket + "\n" +
                     msg::kErrCannotInterpret + "(x\n");
  // Node 0 still holds x*y, (-1) * (-1) = 1; a surface of x alone would give -1 there.
  EXPECT_NEAR(ValueAt(0), 1.0, 1e-12);
}

TEST_F(Shell, PlayButtonTogglesAndBackRestarts) {
  std::ostringstream out;
  console::Redirect to(&out);
  OnControl(kControlPlay);
  EXPECT_FALSE(isPlaying);
  OnControl(kControlPlay);
  EXPECT_TRUE(isPlaying);
  for (int i = 0; i < 3; ++i) PlayStep();
  OnControl(kControlBack);
  EXPECT_EQ(out.str(), std::string(msg::kPlayPoseButton) + "\n" + msg::kPlayPoseButton + "\n" +
                           msg::kBackButton + "\n");
  EXPECT_EQ(curTime, 0.0);
  // One step from zero gives 0.1f; had Back left the time alone, this would be the fourth step,
  // near 0.4.
  PlayStep();
  EXPECT_EQ(curTime, static_cast<double>(0.1f));
}

TEST_F(Shell, TimeFieldCommitClampsAndEvaluates) {
  editTime->set_float_val(2000.0f);
  OnControl(kControlTime);
  EXPECT_EQ(curTime, 1000.0);
  // Negative times are allowed: -5 passes unclamped, and -2 * t then adds 10 to the sine's
  // argument.
  editTime->set_float_val(-5.0f);
  OnControl(kControlTime);
  EXPECT_EQ(curTime, -5.0);
  EXPECT_NEAR(ValueAt(0), std::sin(10 * std::sqrt(2.0) + 10.0) * 0.1, 1e-6);
}

TEST_F(Shell, ArrowAndPageKeysPanAndZoomByTheirSteps) {
  const CModelView saved = modelView;
  struct {
    int key;
    double CModelView::*field;
    double before, after;
  } cases[] = {
      {GLUT_KEY_LEFT, &CModelView::panX, 0.5, 0.4},   {GLUT_KEY_RIGHT, &CModelView::panX, 0.5, 0.6},
      {GLUT_KEY_UP, &CModelView::panY, 0.5, 0.6},     {GLUT_KEY_DOWN, &CModelView::panY, 0.5, 0.4},
      {GLUT_KEY_PAGE_UP, &CModelView::scale, 2.0, 1.8}, {GLUT_KEY_PAGE_DOWN, &CModelView::scale, 2.0, 2.222},
  };
  // Each row sets its own starting value, so no case depends on the one before.
  for (const auto& c : cases) {
    modelView.*c.field = c.before;
    OnSpecial(c.key, 0, 0);
    EXPECT_DOUBLE_EQ(modelView.*c.field, c.after) << c.key;
  }
  // Reached even when a check above fails, since EXPECT does not leave the function.
  modelView = saved;
}

TEST_F(Shell, MiddleDragTurnsThirtyDegreesPerHalfViewportAndClampsTheTilt) {
  const CModelView saved = modelView;
  viewW = viewH = 500;
  modelView.SetRotZ(30.0);
  modelView.SetRotX(-60.0);
  OnMouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 250, 250);  // the centre: (0, 0)
  // The pointer moves 125 of 250 pixels right and up, half of a half viewport, so both angles
  // change by 15 degrees: spin 30 to 45, tilt -60 to -75.
  OnMotion(375, 125);                                 // (0.5, 0.5)
  EXPECT_DOUBLE_EQ(modelView.spin, 45.0);
  EXPECT_DOUBLE_EQ(modelView.tilt, -75.0);
  OnMotion(375, -2000);  // far above: the tilt stops looking from the side
  EXPECT_EQ(modelView.tilt, -90.0);
  OnMotion(375, 3000);  // far below: it stops looking straight down
  EXPECT_EQ(modelView.tilt, 0.0);
  OnMouse(GLUT_MIDDLE_BUTTON, GLUT_UP, 375, 3000);
  EXPECT_EQ(dragMode, DRAG_NONE);
  modelView = saved;
}

TEST_F(Shell, ZeroHeightViewportLeavesTheCameraFinite) {
  const double aspect = modelView.aspect;
  viewW = 500;
  // A pointer position scaled by this height would divide by zero, and an infinity or NaN in the
  // angles or prevX would carry into later drags.
  viewH = 0;
  OnMouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 10, 10);
  OnMotion(200, 200);
  EXPECT_TRUE(std::isfinite(modelView.spin));
  EXPECT_TRUE(std::isfinite(modelView.tilt));
  EXPECT_TRUE(std::isfinite(prevX));
  EXPECT_EQ(modelView.aspect, aspect);
}

}  // namespace
