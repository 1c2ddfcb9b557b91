// A window with the viewer's control panel, built by the program's own
// BuildPanel, and nothing else, for driving the panel from a test. It
// starts with the line
//   ready strip H expression W H time W     (the strip's height, the boxes' sizes)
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
#include <cstdlib>
#include <iostream>

#include <GL/freeglut.h>

#include "app/panel_layout.h"
#include "text/messages.h"
#include "ui/glui.h"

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

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowPosition(300, 300);
  glutInitWindowSize(500, 500);
  main_window = glutCreateWindow("panel demo");

  GLUI_Master.set_glutKeyboardFunc(OnKeyboard);
  GLUI_Master.set_glutSpecialFunc(OnSpecial);
  GLUI_Master.set_glutMouseFunc(OnMouse);
  GLUI_Master.set_glutReshapeFunc(OnReshape);
  GLUI_Master.set_glutIdleFunc(OnIdle);
  glutDisplayFunc(OnDisplay);

  panel = BuildPanel(main_window, msg::kStartupExpression, OnControl);
  std::cout << "ready strip " << panel.glui->strip_height() << " expression " << kExpressionBoxWidth << ' '
            << kExpressionBoxHeight << " time " << kTimeBoxWidth << std::endl;
  glutMainLoop();
  return 0;
}
