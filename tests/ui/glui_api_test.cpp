// The panel's program-facing calls on real GLUT windows (needs X).
#include <poll.h>

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "scene/viewport.h"
#include "ui/glui.h"
#include "ui/panel_style.h"
#include "ui/selection.h"
// Last: Xlib's macros (None, Bool, Status) would clash with the above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using panel_style::StripHeight;
const int kRow = static_cast<int>(panel_style::kRowHeight);
const int kPad = static_cast<int>(panel_style::kPadding);

// Earlier tests' windows stay open and get reshapes too: watch only one.
int watched = 0;
int reshapes = 0;
int viewport[4];
void OnReshape(int, int) {
  if (glutGetWindow() != watched) return;
  ++reshapes;
  GLUI_Master.get_viewport_area(&viewport[0], &viewport[1], &viewport[2], &viewport[3]);
}

void OnDisplay() { glutSwapBuffers(); }

// A fresh main window of the viewer's size with an empty panel strip.
class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    glutInitWindowSize(kWindowWidth, kWindowHeight);
    window_ = watched = glutCreateWindow("panel api test");
    glutDisplayFunc(OnDisplay);
    GLUI_Master.set_glutReshapeFunc(OnReshape);
    glui_ = GLUI_Master.create_glui_subwindow(window_, GLUI_SUBWINDOW_BOTTOM);
  }
  void TearDown() override { glutHideWindow(); }

  // Runs the GLUT loop until the program's reshape has seen the window.
  void show() {
    reshapes = 0;
    for (int i = 0; i < 2000 && reshapes == 0; ++i) glutMainLoopEvent();
    ASSERT_GT(reshapes, 0);
  }
  // Runs the GLUT loop until a frame has measured the controls.
  void measure() {
    for (int i = 0; i < 2000 && glui_->layout_dirty(); ++i) glutMainLoopEvent();
    ASSERT_FALSE(glui_->layout_dirty());
  }

  int window_ = 0;
  GLUI* glui_ = nullptr;
};

TEST_F(PanelTest, FloatFieldClampsEveryWayAValueComesIn) {
  GLUI_EditText* f = glui_->add_edittext("Time:", GLUI_EDITTEXT_FLOAT, nullptr, 4, nullptr);
  EXPECT_STREQ(f->get_text(), "0.0");
  f->set_float_val(500.0f);
  f->set_float_limits(-100.0f, 100.0f, GLUI_LIMIT_CLAMP);  // clamps what is there
  EXPECT_EQ(f->get_float_val(), 100.0f);
  EXPECT_STREQ(f->get_text(), "100.0");
  f->set_float_val(-2000.0f);
  EXPECT_EQ(f->get_float_val(), -100.0f);
  EXPECT_STREQ(f->get_text(), "-100.0");
  f->set_text("42.5");
  EXPECT_EQ(f->get_float_val(), 42.5f);
  f->set_text("2000");
  EXPECT_EQ(f->get_float_val(), 100.0f);
  f->set_text("abc");  // not a number: the value stays
  EXPECT_EQ(f->get_float_val(), 100.0f);
  EXPECT_STREQ(f->get_text(), "100.0");

  GLUI_EditText* free_field = glui_->add_edittext("", GLUI_EDITTEXT_FLOAT, nullptr, 5, nullptr);
  free_field->set_float_val(2000.0f);
  EXPECT_EQ(free_field->get_float_val(), 2000.0f);
}

TEST_F(PanelTest, TextFieldKeepsTextAsGiven) {
  GLUI_EditText* f = glui_->add_edittext("Expression", GLUI_EDITTEXT_TEXT, nullptr, 1, nullptr);
  EXPECT_STREQ(f->get_text(), "");
  f->set_text("sin(x) + 2000 ");
  EXPECT_STREQ(f->get_text(), "sin(x) + 2000 ");
}

// Adding or resizing controls draws nothing and calls nothing back: it
// asks for a frame, and that frame measures the strip, which is as tall as
// the style says its rows are (the padding, rows of kRowHeight kRowGap
// apart). The program's reshape is called once when the height changed.
TEST_F(PanelTest, ControlsChangedAreMeasuredByTheNextFrame) {
  show();
  EXPECT_EQ(glui_->strip_height(), 2 * kPad);
  EXPECT_FALSE(glui_->layout_dirty());
  GLUI_EditText* e = nullptr;
  GLUI_Panel* p = nullptr;
  const int taller = kRow + 10;
  const struct {
    const char* what;
    std::function<void()> change;
    int strip;
  } steps[] = {
      {"field", [&] { e = glui_->add_edittext("Expression", GLUI_EDITTEXT_TEXT, nullptr, 1, nullptr); },
       StripHeight(1)},
      {"group with a field",
       [&] {
         p = glui_->add_panel("NonSteady", GLUI_PANEL_NONE);
         glui_->add_edittext_to_panel(p, "Time:", GLUI_EDITTEXT_FLOAT, nullptr, 4, nullptr);
       },
       StripHeight(2)},
      // Columns sit side by side.
      {"column with a button",
       [&] {
         glui_->add_column_to_panel(p, false);
         glui_->add_button_to_panel(p, "Back", 2, nullptr);
       },
       StripHeight(2)},
      {"button below Back", [&] { glui_->add_button_to_panel(p, "Pose", 3, nullptr); },
       StripHeight(3)},
      {"taller field", [&] { e->set_h(taller); }, StripHeight(3) + taller - kRow},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const int before = glui_->strip_height();
    const long frames = glui_->frame_count();
    reshapes = 0;
    step.change();
    EXPECT_EQ(glui_->frame_count(), frames);
    EXPECT_EQ(glui_->strip_height(), before);
    EXPECT_EQ(reshapes, 0);
    EXPECT_TRUE(glui_->layout_dirty());
    measure();
    EXPECT_EQ(glui_->strip_height(), step.strip);
    EXPECT_EQ(reshapes, step.strip != before ? 1 : 0);
  }
}

TEST_F(PanelTest, ViewportIsTheWindowAboveTheStrip) {
  glui_->add_edittext("Expression", GLUI_EDITTEXT_TEXT, nullptr, 1, nullptr);
  show();
  EXPECT_EQ(viewport[0], 0);
  EXPECT_EQ(viewport[1], StripHeight(1));
  EXPECT_EQ(viewport[2], kWindowWidth);
  EXPECT_EQ(viewport[3], kWindowHeight - StripHeight(1));

  // Asked from inside the panel's own window, the answer is the same.
  const int current = glutGetWindow();
  glutSetWindow(glui_->get_glut_window_id());
  int v[4];
  GLUI_Master.get_viewport_area(&v[0], &v[1], &v[2], &v[3]);
  glutSetWindow(current);
  EXPECT_EQ(v[1], StripHeight(1));
  EXPECT_EQ(v[3], kWindowHeight - StripHeight(1));

  // A control added later grows the strip and refits the program's viewport.
  glui_->add_edittext("More", GLUI_EDITTEXT_TEXT, nullptr, 6, nullptr);
  measure();
  EXPECT_EQ(viewport[1], StripHeight(2));
  EXPECT_EQ(viewport[3], kWindowHeight - StripHeight(2));
}

// The start-up frame a program asks for once its controls are added, before
// the main loop: it measures the strip and places it at the window's bottom
// and calls nothing back, so the window shows with the strip in place and
// its first reshape fits the program's viewport to it. Once the window is
// shown, the frames are the sub-window's display's again.
TEST_F(PanelTest, StartUpFramePlacesTheStripBeforeTheWindowShows) {
  glui_->add_edittext("Expression", GLUI_EDITTEXT_TEXT, nullptr, 1, nullptr);
  glui_->add_edittext("More", GLUI_EDITTEXT_TEXT, nullptr, 6, nullptr);
  reshapes = 0;
  glui_->show_first_frame();
  EXPECT_EQ(glui_->frame_count(), 1);
  EXPECT_EQ(glui_->strip_height(), StripHeight(2));
  EXPECT_FALSE(glui_->layout_dirty());
  EXPECT_EQ(reshapes, 0);

  show();
  EXPECT_EQ(reshapes, 1);
  EXPECT_EQ(viewport[1], StripHeight(2));
  EXPECT_EQ(viewport[3], kWindowHeight - StripHeight(2));
  const int current = glutGetWindow();
  glutSetWindow(glui_->get_glut_window_id());
  EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), StripHeight(2));
  EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), kWindowWidth);
  glutSetWindow(current);

  glui_->add_edittext("Third", GLUI_EDITTEXT_TEXT, nullptr, 7, nullptr);
  const long frames = glui_->frame_count();
  glui_->show_first_frame();
  EXPECT_EQ(glui_->frame_count(), frames);
  EXPECT_TRUE(glui_->layout_dirty());
  reshapes = 0;
  measure();
  EXPECT_EQ(glui_->strip_height(), StripHeight(3));
  EXPECT_EQ(reshapes, 1);
}

// A frame draws and reports; it moves no window and calls nothing back.
TEST_F(PanelTest, FrameReportsTheStripItNeedsAndLeavesItToTheCaller) {
  glui_->add_edittext("Expression", GLUI_EDITTEXT_TEXT, nullptr, 1, nullptr);
  show();
  glui_->add_edittext("More", GLUI_EDITTEXT_TEXT, nullptr, 6, nullptr);
  reshapes = 0;
  const long frames = glui_->frame_count();
  const int current = glutGetWindow();
  glutSetWindow(glui_->get_glut_window_id());
  const PanelReport report = glui_->draw_frame(kWindowWidth, StripHeight(1));
  glutSetWindow(current);
  EXPECT_EQ(report.strip_h, StripHeight(2));
  EXPECT_EQ(report.size(), 0);
  EXPECT_EQ(glui_->frame_count(), frames + 1);
  EXPECT_FALSE(glui_->layout_dirty());
  EXPECT_EQ(glui_->strip_height(), StripHeight(1));
  EXPECT_EQ(reshapes, 0);
}

// Everything a program may do to the layer from a callback, done while the
// layer walks its panels: a button press still queued when a click in the
// main window ends the panel's input, so the callback runs inside that walk.
struct Changes {
  GLUI* glui = nullptr;
  GLUI_Panel* group = nullptr;
  GLUI_Button* button = nullptr;
  GLUI_EditText* field = nullptr;
  GLUI_EditText* added = nullptr;
  GLUI* last_new = nullptr;
  int calls = 0;
  long frames_during_call = -1;  // panel frames drawn while the callback ran
} changes;

void ChangeEverything(int) {
  Changes& c = changes;
  ++c.calls;
  const long frames = c.glui->frame_count();
  // More panels than any list of the earlier tests' panels has room for.
  for (int i = 0; i < 12; ++i)
    c.last_new = GLUI_Master.create_glui_subwindow(glutGetWindow(), GLUI_SUBWINDOW_BOTTOM);
  c.added = c.glui->add_edittext_to_panel(c.group, "Added", GLUI_EDITTEXT_TEXT, nullptr, 8,
                                          nullptr);
  c.glui->add_button_to_panel(c.group, "More", 9, nullptr);
  c.button->set_name("Renamed");
  c.group->disable();
  c.group->enable();
  c.field->set_text("12.5");
  c.field->set_float_val(3.0f);
  c.added->set_text("x*y");
  c.frames_during_call = c.glui->frame_count() - frames;
}

TEST_F(PanelTest, CallbackMayChangeThePanelsWhileTheLayerWalksThem) {
  changes.glui = glui_;
  changes.group = glui_->add_panel("", GLUI_PANEL_NONE);
  changes.button = glui_->add_button_to_panel(changes.group, "Change", 7, ChangeEverything);
  changes.field =
      glui_->add_edittext_to_panel(changes.group, "Time:", GLUI_EDITTEXT_FLOAT, nullptr, 4, nullptr);
  // A strip after this one in the layer's list, so that the walk goes on
  // after the callback (its empty strip sits below the button's row).
  GLUI_Master.create_glui_subwindow(window_, GLUI_SUBWINDOW_BOTTOM);
  show();
  for (int i = 0; i < 50; ++i) glutMainLoopEvent();  // the strips draw at their sizes
  const int strip = glui_->strip_height();
  glutSetWindow(window_);
  const int x = glutGet(GLUT_WINDOW_X);
  const int y = glutGet(GLUT_WINDOW_Y);

  // Both clicks reach the program in one batch of X events, before any
  // panel frame: the button's row is the first, the padding below the
  // strip's top.
  char command[256];
  std::snprintf(command, sizeof command,
                "xdotool mousemove %d %d click 1 mousemove %d %d click 1", x + 20,
                y + kWindowHeight - strip + kPad + kRow / 2, x + 250, y + 100);
  ASSERT_EQ(std::system(command), 0);
  for (int i = 0; i < 2000 && changes.calls == 0; ++i) glutMainLoopEvent();
  ASSERT_EQ(changes.calls, 1);
  EXPECT_EQ(changes.frames_during_call, 0) << "the callback ran inside a panel frame or drew one";
  for (int i = 0; i < 20; ++i) glutMainLoopEvent();  // the changed panels draw
  EXPECT_EQ(changes.calls, 1);

  EXPECT_STREQ(changes.button->get_name(), "Renamed");
  EXPECT_STREQ(changes.field->get_text(), "3.0");
  EXPECT_STREQ(changes.added->get_text(), "x*y");
  EXPECT_GT(changes.last_new->get_glut_window_id(), 0);
  // Two rows more in the one column.
  EXPECT_EQ(glui_->strip_height(), strip + 2 * (kRow + static_cast<int>(panel_style::kRowGap)));
}

// Another program on the display, with a window to own selections with.
class OtherProgram {
 public:
  OtherProgram()
      : display_(XOpenDisplay(nullptr)),
        window_(XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0)),
        clipboard_(XInternAtom(display_, "CLIPBOARD", False)) {}
  ~OtherProgram() { XCloseDisplay(display_); }

  void own(Atom selection) {
    XSetSelectionOwner(display_, selection, window_, CurrentTime);
    XSync(display_, False);
  }
  void disown(Atom selection) {
    XSetSelectionOwner(display_, selection, None, CurrentTime);
    XSync(display_, False);
  }
  // Answers requests until stop: STRING with latin1, every other target
  // refused, as an owner that predates UTF8_STRING does.
  void serve_latin1(const char* latin1, const std::atomic<bool>& stop) {
    while (!stop) {
      while (XPending(display_)) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type != SelectionRequest) continue;
        const XSelectionRequestEvent& r = e.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = r.requestor;
        reply.selection = r.selection;
        reply.target = r.target;
        reply.property = None;
        if (r.target == XA_STRING) {
          reply.property = r.property;
          XChangeProperty(display_, r.requestor, r.property, XA_STRING, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(latin1),
                          static_cast<int>(std::string(latin1).size()));
        }
        XSendEvent(display_, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(display_);
      }
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      poll(&fd, 1, 10);
    }
  }
  Atom clipboard() const { return clipboard_; }

 private:
  Display* display_;
  Window window_;
  Atom clipboard_;
};

// Paste and copy through the X selections, against another program.
TEST_F(PanelTest, SelectionsCarryTextBetweenProgramsAndNothingWithoutAnOwnersAnswer) {
  OtherProgram other;
  std::string text = "unchanged";
  other.disown(XA_PRIMARY);
  EXPECT_FALSE(selection::fetch(selection::kPrimary, &text)) << "nobody owns it";
  other.own(other.clipboard());
  EXPECT_FALSE(selection::fetch(selection::kClipboard, &text))
      << "an owner that never answers: given up after the bounded wait";
  EXPECT_EQ(text, "unchanged");

  // An owner of STRING only: asked for UTF8_STRING first, refused, then
  // STRING, whose Latin-1 comes back as UTF-8.
  std::atomic<bool> stop{false};
  other.own(XA_PRIMARY);
  std::thread owner([&] { other.serve_latin1("x*y\xb2", stop); });
  const bool fetched = selection::fetch(selection::kPrimary, &text);
  stop = true;
  owner.join();
  EXPECT_TRUE(fetched);
  EXPECT_EQ(text, "x*y\xc2\xb2");

  // Copied here, pasted here; until another program takes the CLIPBOARD.
  selection::offer("sin(x)");
  EXPECT_TRUE(selection::offering());
  EXPECT_TRUE(selection::fetch(selection::kClipboard, &text));
  EXPECT_EQ(text, "sin(x)");
  other.own(other.clipboard());
  selection::serve();
  EXPECT_FALSE(selection::offering());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // listing needs no display
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  return RUN_ALL_TESTS();
}
