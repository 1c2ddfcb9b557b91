// The viewer's 3D scene, shared by the viewer and the picture command: the
// camera's start-up pose, the fixed lighting and the drawing of the surface.
// It needs only a current GL context, so a window-free caller draws the
// viewer's picture.
#pragma once

#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "render/surface_ids.h"
#include "view/model_view.h"

// Degrees of the start-up pose.
inline constexpr double kStartSpin = 30.0;
inline constexpr double kStartTilt = -60.0;
inline constexpr double kStartFovy = 20.0;  // kept for perspective

// Turntable, orthographic, tilt kStartTilt, spin kStartSpin, zoom 1, aspect
// 1 until the first reshape, fitted to the cube -1..1 on every axis.
void PoseCamera(CModelView& camera);

// Lighting and light 0 on (ambient 0.2, diffuse 0.9, directional along the
// eye's z axis); material diffuse blue, white specular, shininess 128.
// Once per context.
void SetLightsAndMaterial();

// Loads identity projection and model-view matrices and places light 0
// under them, so it stays fixed to the eye whatever the camera does;
// leaves GL_MODELVIEW current.
void LoadIdentityAndPlaceLight();

// The grey the scene is cleared to.
inline constexpr float kSceneBackground[4] = {0.9f, 0.9f, 0.9f, 1.0f};

// Clears colour and depth to the background, loads identity matrices,
// places the light (LoadIdentityAndPlaceLight) and applies the camera;
// leaves GL_MODELVIEW current. For a caller that draws its own surface.
void BeginScene(const CModelView& camera);

// BeginScene, then DrawModel with the depth test, which it leaves off; as
// the display callback draws it after the play step and before the overlay.
void DrawScene(const CModelView& camera, CElemArySet& elemSet, CNodeArySet& nodeSet,
               const SurfaceIds& ids);
