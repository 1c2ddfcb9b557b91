// A window with the viewer's control panel, built by the program's own
// BuildPanel, and nothing else, for driving the panel from a test.
//   panel_demo --points   prints the panel's geometry as name=number lines
//                         (see PrintPoints) and exits; needs no display.
//   panel_demo            opens the window, starts with the line
//   ready strip H                           (the strip's height, as measured)
// and logs every call into the program to stdout, one line each:
//   reshape W H viewport X Y W H
//   keyboard KEY X Y frames MAIN PANEL     (key as a number; Escape exits,
//                                           p starts/stops a time step per frame)
//   special KEY X Y
//   mouse BUTTON STATE X Y
//   control 1 text=TEXT | control 4 value=V text=TEXT | control 2 | control 3 name=NAME
//   panel disabled | panel enabled          (committing "disable"/"enable")
// The viewport is cleared to 0.9 grey and the rest of the window to red, so
// a strip that does not cover exactly the rest shows red.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <GL/freeglut.h>
#include <imgui.h>

#include "app/panel_layout.h"
#include "scene/viewport.h"
#include "text/messages.h"
#include "ui/glui.h"
#include "ui/panel_style.h"

namespace {

int main_window = 0;
long main_frames = 0;
PanelControls panel{};
bool playing = true;
bool stepping = false;  // 'p' over the main window: the viewer's play step
double cur_time = 0.0;
int view[4] = {0, 0, 0, 0};

void OnDisplay() {
  ++main_frames;
  if (stepping) cur_time = StepTime(*panel.editTime, cur_time);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(view[0], view[1], view[2], view[3]);
  glClearColor(0.9f, 0.9f, 0.9f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glutSwapBuffers();
}

void OnIdle() {
  if (glutGetWindow() != main_window) glutSetWindow(main_window);
  glutPostRedisplay();
}

void OnReshape(int w, int h) {
  GLUI_Master.get_viewport_area(&view[0], &view[1], &view[2], &view[3]);
  glViewport(view[0], view[1], view[2], view[3]);
  std::cout << "reshape " << w << ' ' << h << " viewport " << view[0] << ' ' << view[1] << ' '
            << view[2] << ' ' << view[3] << std::endl;
  glutPostRedisplay();
}

void OnKeyboard(unsigned char key, int x, int y) {
  std::cout << "keyboard " << static_cast<int>(key) << ' ' << x << ' ' << y << " frames "
            << main_frames << ' ' << panel.glui->frame_count() << std::endl;
  if (key == 'p') stepping = !stepping;
  if (key == 27) exit(0);  // as the viewer quits: through exit, windows still open
}

void OnSpecial(int key, int x, int y) {
  std::cout << "special " << key << ' ' << x << ' ' << y << std::endl;
}

void OnMouse(int button, int state, int x, int y) {
  std::cout << "mouse " << button << ' ' << state << ' ' << x << ' ' << y << std::endl;
}

void OnControl(int id) {
  switch (id) {
    case kControlExpression: {
      const std::string text = panel.editExp->get_text();
      std::cout << "control " << id << " text=" << text << std::endl;
      if (text == "disable") {
        panel.panelTime->disable();
        std::cout << "panel disabled" << std::endl;
      } else if (text == "enable") {
        panel.panelTime->enable();
        std::cout << "panel enabled" << std::endl;
      }
      break;
    }
    case kControlBack:
      std::cout << "control " << id << std::endl;
      break;
    case kControlPlay:
      playing = !playing;
      panel.buttonPlay->set_name(playing ? msg::kLabelPose : msg::kLabelPlay);
      std::cout << "control " << id << " name=" << panel.buttonPlay->get_name() << std::endl;
      break;
    case kControlTime:
      std::cout << "control " << id << " value=" << panel.editTime->get_float_val()
                << " text=" << panel.editTime->get_text() << std::endl;
      break;
    default:
      std::cout << "control " << id << std::endl;
  }
}

// A span of a row, in sub-window pixels.
struct Span {
  int x0;
  int w;
  int end() const { return x0 + w; }
  int middle() const { return x0 + w / 2; }
};

// The geometry the window tests click and look at, worked out from what
// BuildPanel sets, the layer's style and ImGui's font, laid out as the
// layer does: rows a row gap apart inside the window's padding; a label,
// then its box a column gap on; the time group's columns a column gap
// apart. The window tests check the pictures against it, so it cannot
// drift from the panel unnoticed.
int PrintPoints() {
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiStyle& style = ImGui::GetStyle();
  panel_style::apply(style);
  // The layer adds no font: its ImGui draws with the built-in one.
  ImFontAtlas* fonts = ImGui::GetIO().Fonts;
  ImFont* font = fonts->AddFontDefault();
  unsigned char* texels;
  int texels_w, texels_h;
  fonts->GetTexDataAsAlpha8(&texels, &texels_w, &texels_h);
  const auto text_w = [font](const char* text) {
    return static_cast<int>(std::ceil(font->CalcTextSizeA(panel_style::kFontSize, FLT_MAX, 0.0f, text).x));
  };
  const int pad = static_cast<int>(style.WindowPadding.x);
  const int gap = static_cast<int>(style.ItemSpacing.x);
  const auto button = [&](int x0, const char* name) {
    const int natural = text_w(name) + static_cast<int>(2 * style.FramePadding.x);
    return Span{x0, std::max(static_cast<int>(panel_style::kButtonWidth), natural)};
  };

  const int row1_top = static_cast<int>(style.WindowPadding.y);
  const int row1_h = kExpressionBoxHeight;
  const int row2_top = row1_top + row1_h + static_cast<int>(style.ItemSpacing.y);
  const int row2_h = static_cast<int>(panel_style::kFontSize + 2 * style.FramePadding.y);
  const Span exp{pad + text_w(msg::kLabelExpression) + gap, kExpressionBoxWidth};
  const Span time{pad + text_w(msg::kLabelTime) + gap, kTimeBoxWidth};
  const Span back = button(time.end() + gap, msg::kLabelBack);
  const Span pose = button(back.end() + gap, msg::kLabelPose);
  ImGui::DestroyContext(context);

  const auto put = [](const char* name, int value) { std::cout << name << '=' << value << '\n'; };
  put("window_w", kWindowWidth);
  put("window_h", kWindowHeight);
  put("strip_h", kPanelStripHeight);
  put("row1_top", row1_top);
  put("row1_h", row1_h);
  put("row1_y", row1_top + row1_h / 2);
  put("row1_end", exp.end());
  put("row2_top", row2_top);
  put("row2_h", row2_h);
  put("row2_y", row2_top + row2_h / 2);
  put("row2_end", pose.end());
  const struct {
    const char* name;
    Span span;
  } spans[] = {{"exp", exp}, {"time", time}, {"back", back}, {"pose", pose}};
  for (const auto& s : spans) {
    const std::string name = s.name;
    put((name + "_x0").c_str(), s.span.x0);
    put((name + "_w").c_str(), s.span.w);
    put((name + "_x").c_str(), s.span.middle());
  }
  // In the time row, halfway from its last control to the window's edge.
  put("neutral_x", (pose.end() + kWindowWidth) / 2);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--points") == 0) return PrintPoints();
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowPosition(300, 300);
  glutInitWindowSize(kWindowWidth, kWindowHeight);
  main_window = glutCreateWindow("panel demo");

  GLUI_Master.set_glutKeyboardFunc(OnKeyboard);
  GLUI_Master.set_glutSpecialFunc(OnSpecial);
  GLUI_Master.set_glutMouseFunc(OnMouse);
  GLUI_Master.set_glutReshapeFunc(OnReshape);
  GLUI_Master.set_glutIdleFunc(OnIdle);
  glutDisplayFunc(OnDisplay);

  panel = BuildPanel(main_window, msg::kStartupExpression, OnControl);
  std::cout << "ready strip " << panel.glui->strip_height() << std::endl;
  glutMainLoop();
  return 0;
}
