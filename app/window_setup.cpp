#include "app/window_setup.h"

#include <GL/glut.h>

#include "app/callbacks.h"
#include "app/globals.h"
#include "text/messages.h"
#include "ui/glui.h"

void OpenWindow(int* argc, char** argv) {
  glutInit(argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowPosition(300, 300);
  glutInitWindowSize(500, 500);
  mainWindow = glutCreateWindow(msg::kWindowTitle);

  GLUI_Master.set_glutKeyboardFunc(OnKeyboard);
  GLUI_Master.set_glutSpecialFunc(OnSpecial);
  GLUI_Master.set_glutMouseFunc(OnMouse);
  GLUI_Master.set_glutReshapeFunc(OnReshape);
  GLUI_Master.set_glutIdleFunc(OnIdle);
  glutMotionFunc(OnMotion);
  glutDisplayFunc(OnDisplay);

  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
  const GLfloat diffuse[] = {0.9f, 0.9f, 0.9f, 1.0f};
  const GLfloat position[] = {0.0f, 0.0f, 2.0f, 0.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  const GLfloat matDiffuse[] = {0.0f, 0.0f, 1.0f, 0.2f};
  const GLfloat matSpecular[] = {1.0f, 1.0f, 1.0f, 0.8f};
  const GLfloat matShininess[] = {128.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, matDiffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, matSpecular);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, matShininess);

  modelView.SetMode(1);
  modelView.SetFovy(20.0);
  modelView.SetPerspective(false);
  modelView.SetRotX(-60.0);
  modelView.SetRotZ(30.0);
  modelView.SetScale(1.0);
  modelView.SetAspect(1.0);
  const double box[6] = {-1.0, 1.0, -1.0, 1.0, -1.0, 1.0};
  modelView.FitToBox(box);
  glEnable(GL_DEPTH_TEST);
}
