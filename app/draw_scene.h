// The viewer's 3D scene, as the display callback draws it after the play
// step and before the overlay. It needs only a current GL context with the
// lights and material of SetLightsAndMaterial, so a window-free caller
// draws the viewer's picture.
#pragma once

#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "render/surface_ids.h"
#include "view/model_view.h"

// The grey the scene is cleared to.
inline constexpr float kSceneBackground[4] = {0.9f, 0.9f, 0.9f, 1.0f};

// Clears colour and depth to the background, loads identity matrices,
// places the light (LoadIdentityAndPlaceLight) and applies the camera;
// leaves GL_MODELVIEW current. For a caller that draws its own surface.
void BeginScene(const CModelView& camera);

// BeginScene, then DrawModel with the depth test, which it leaves off.
void DrawScene(const CModelView& camera, CElemArySet& elemSet, CNodeArySet& nodeSet,
               const SurfaceIds& ids);
