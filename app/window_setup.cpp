/*
 * Opens the main window and prepares its drawing state; the window must exist before callbacks are
 * registered or GL is called.
 */
#include "app/window_setup.h"

#include <GL/glut.h>

#include "app/callbacks.h"
#include "app/camera_pose.h"
#include "app/globals.h"
#include "app/lighting.h"
#include "text/messages.h"
#include "ui/glui.h"

void OpenWindow(int* argc, char** argv) {
  glutInit(argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowPosition(300, 300);
  glutInitWindowSize(kWindowWidth, kWindowHeight);
  mainWindow = glutCreateWindow(msg::kWindowTitle);

  // These go through GLUI_Master, so that GLUI can handle its own controls' events as well as pass
  // events on.
  GLUI_Master.set_glutKeyboardFunc(OnKeyboard);
  GLUI_Master.set_glutSpecialFunc(OnSpecial);
  GLUI_Master.set_glutMouseFunc(OnMouse);
  GLUI_Master.set_glutReshapeFunc(OnReshape);
  GLUI_Master.set_glutIdleFunc(OnIdle);
  glutMotionFunc(OnMotion);
  glutDisplayFunc(OnDisplay);

  SetLightsAndMaterial();
  PoseCamera(modelView);
  glEnable(GL_DEPTH_TEST);
}
