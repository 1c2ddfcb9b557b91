// A window with the viewer's control panel and nothing else, for driving the
// panel layer from a test. Every call into the program is logged to stdout,
// one line each:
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

#include "text/messages.h"
#include "ui/glui.h"

namespace {

int main_window = 0;
long main_frames = 0;
GLUI* glui = nullptr;
GLUI_EditText* edit_exp = nullptr;
GLUI_EditText* edit_time = nullptr;
GLUI_Panel* panel_time = nullptr;
GLUI_Button* button_play = nullptr;
bool playing = true;
bool stepping = false;  // 'p' over the main window: the viewer's play step
double cur_time = 0.0;
int view[4] = {0, 0, 0, 0};

void OnDisplay() {
  ++main_frames;
  if (stepping) {
    cur_time += 0.1;
    edit_time->set_float_val(static_cast<float>(cur_time));
    cur_time = edit_time->get_float_val();
  }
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
            << main_frames << ' ' << glui->frame_count() << std::endl;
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
    case 1: {
      const std::string text = edit_exp->get_text();
      std::cout << "control 1 text=" << text << std::endl;
      if (text == "disable") {
        panel_time->disable();
        std::cout << "panel disabled" << std::endl;
      } else if (text == "enable") {
        panel_time->enable();
        std::cout << "panel enabled" << std::endl;
      }
      break;
    }
    case 2:
      std::cout << "control 2" << std::endl;
      break;
    case 3:
      playing = !playing;
      button_play->set_name(playing ? msg::kLabelPose : msg::kLabelPlay);
      std::cout << "control 3 name=" << button_play->get_name() << std::endl;
      break;
    case 4:
      std::cout << "control 4 value=" << edit_time->get_float_val()
                << " text=" << edit_time->get_text() << std::endl;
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

  // The viewer's panel, built the same way.
  glui = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_BOTTOM);
  glui->set_main_gfx_window(main_window);
  edit_exp = glui->add_edittext(msg::kLabelExpression, GLUI_EDITTEXT_TEXT, nullptr, 1, OnControl);
  edit_exp->set_w(400);
  edit_exp->set_h(20);
  edit_exp->set_text(msg::kStartupExpression);
  panel_time = glui->add_panel(msg::kLabelTimePanel, GLUI_PANEL_NONE);
  edit_time = glui->add_edittext_to_panel(panel_time, msg::kLabelTime, GLUI_EDITTEXT_FLOAT,
                                          nullptr, 4, OnControl);
  edit_time->set_float_limits(-1000.0f, 1000.0f, GLUI_LIMIT_CLAMP);
  edit_time->set_w(100);
  glui->add_column_to_panel(panel_time, false);
  glui->add_button_to_panel(panel_time, msg::kLabelBack, 2, OnControl);
  glui->add_column_to_panel(panel_time, false);
  button_play = glui->add_button_to_panel(panel_time, msg::kLabelPose, 3, OnControl);

  std::cout << "ready strip " << glui->strip_height() << std::endl;
  glutMainLoop();
  return 0;
}
