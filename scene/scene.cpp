/*
 * Poses the camera, sets the fixed-function GL state and draws a frame. PoseCamera touches only
 * the camera, while the other functions need a current GL context. SetLightsAndMaterial belongs
 * before the first frame, because BeginScene places light 0 but sets none of its colours.
 */
#include "scene/scene.h"

#include <GL/gl.h>

#include "render/draw_model.h"
#include "view/apply_view.h"

namespace {

// w = 0: a directional light.
const GLfloat kLightPosition[] = {0.0f, 0.0f, 2.0f, 0.0f};

}  // namespace

void PoseCamera(CModelView& camera) {
  camera.SetMode(kTurntableMode);
  camera.SetFovy(kStartFovy);
  camera.SetPerspective(false);
  camera.SetRotX(kStartTilt);
  camera.SetRotZ(kStartSpin);
  camera.SetScale(1.0);
  camera.SetAspect(1.0);
  const double cube[6] = {-1.0, 1.0, -1.0, 1.0, -1.0, 1.0};
  camera.FitToBox(cube);
}

void SetLightsAndMaterial() {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
  const GLfloat diffuse[] = {0.9f, 0.9f, 0.9f, 1.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  // GL transforms a light's position by the model-view matrix current at this call, which is why
  // LoadIdentityAndPlaceLight sets it again for each frame.
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
  const GLfloat matDiffuse[] = {0.0f, 0.0f, 1.0f, 0.2f};
  const GLfloat matSpecular[] = {1.0f, 1.0f, 1.0f, 0.8f};
  const GLfloat matShininess[] = {128.0f};
  // DrawSurface replaces this diffuse colour at every vertex; the specular colour and shininess
  // below stay in force.
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, matDiffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, matSpecular);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, matShininess);
}

void LoadIdentityAndPlaceLight() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
}

void BeginScene(const CModelView& camera) {
  glClearColor(kSceneBackground[0], kSceneBackground[1], kSceneBackground[2], kSceneBackground[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadIdentityAndPlaceLight();
  // Must follow the light's placing, which resets both matrices and would wipe out the camera.
  ApplyView(camera);
}

void DrawScene(const CModelView& camera, CElemArySet& elemSet, CNodeArySet& nodeSet,
               const SurfaceIds& ids) {
  BeginScene(camera);
  glEnable(GL_DEPTH_TEST);
  DrawModel(camera, elemSet, nodeSet, ids);
  // Off again, so that what the caller draws next is not hidden behind the surface's depths.
  glDisable(GL_DEPTH_TEST);
}
