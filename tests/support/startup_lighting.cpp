/*
 * Sets the fixed-function light, material and depth-test state, then clears and resets the
 * matrices for each frame; both calls need a current GL context.
 */
#include "tests/support/startup_lighting.h"

#include <GL/gl.h>

namespace {
// With w at 0 the light is directional, so the length 2 has no effect.
const float kLightPosition[] = {0.0f, 0.0f, 2.0f, 0.0f};
}

void SetStartupLightsAndMaterial() {
  const float ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
  const float diffuse[] = {0.9f, 0.9f, 0.9f, 1.0f};
  const float materialDiffuse[] = {0.0f, 0.0f, 1.0f, 0.2f};
  const float materialSpecular[] = {1.0f, 1.0f, 1.0f, 0.8f};
  const float shininess[] = {128.0f};
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, materialDiffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, materialSpecular);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
  glEnable(GL_DEPTH_TEST);
}

void BeginStartupFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // GL transforms the position by the current model-view matrix, so identity is loaded first.
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
}
