/*
 * Lights the surface with one directional light, whose colours and material are set once while its
 * position is sent again for each frame.
 */
#include "app/lighting.h"

#include <GL/gl.h>

namespace {

// w = 0: a directional light.
const GLfloat kLightPosition[] = {0.0f, 0.0f, 2.0f, 0.0f};

}  // namespace

void SetLightsAndMaterial() {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
  const GLfloat diffuse[] = {0.9f, 0.9f, 0.9f, 1.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
  const GLfloat matDiffuse[] = {0.0f, 0.0f, 1.0f, 0.2f};
  const GLfloat matSpecular[] = {1.0f, 1.0f, 1.0f, 0.8f};
  // 128 is the largest exponent OpenGL accepts and gives the tightest highlight.
  const GLfloat matShininess[] = {128.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, matDiffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, matSpecular);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, matShininess);
}

void LoadIdentityAndPlaceLight() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // OpenGL transforms the position by the model-view matrix current at this call, so identity must
  // be loaded first.
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
}
