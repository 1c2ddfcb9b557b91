/*
 * Poses the camera, sets the lasting GL state and draws a frame: clear, reset both matrices, place
 * the light, apply the camera, draw the surface. SetLightsAndMaterial has to run before the first
 * DrawScene, because the frame path sets the light's position again but not its colours or the
 * material.
 */
#include "scene/scene.h"

#include <GL/gl.h>

#include "render/draw_model.h"
#include "render/lighting.h"
#include "view/apply_view.h"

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
  glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse);
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kMaterialDiffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kMaterialSpecular);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, &kMaterialShininess);
}

void LoadIdentityAndPlaceLight() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // GL transforms a light position by the model-view matrix current at the call, so this must
  // follow glLoadIdentity and come before ApplyView.
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
}

void BeginScene(const CModelView& camera) {
  glClearColor(kSceneBackground[0], kSceneBackground[1], kSceneBackground[2], kSceneBackground[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadIdentityAndPlaceLight();
  ApplyView(camera);
}

void DrawScene(const CModelView& camera, CElemArySet& elemSet, CNodeArySet& nodeSet,
               const SurfaceIds& ids) {
  BeginScene(camera);
  glEnable(GL_DEPTH_TEST);
  DrawModel(camera, elemSet, nodeSet, ids);
  glDisable(GL_DEPTH_TEST);
}
