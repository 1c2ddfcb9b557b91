/*
 * Draws one frame's surface, clearing and placing the light before the camera is applied.
 */
#include "app/draw_scene.h"

#include <GL/gl.h>

#include "app/lighting.h"
#include "render/draw_model.h"
#include "view/apply_view.h"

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
  // Left on, the test would compare the overlay text, drawn next, with the surface's depths.
  glDisable(GL_DEPTH_TEST);
}
