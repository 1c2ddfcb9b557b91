// The camera as the program poses it at start-up, for tests and benchmarks
// that look at what the program shows: turntable mode, orthographic (20
// degrees kept for perspective), tilt -60, spin 30, zoom 1, aspect 1.
#pragma once

#include "view/model_view.h"

// The pose before the fit.
inline CModelView StartupCamera() {
  CModelView camera;
  camera.SetMode(1);
  camera.SetFovy(20.0);
  camera.SetPerspective(false);
  camera.SetRotX(-60.0);
  camera.SetRotZ(30.0);
  camera.SetScale(1.0);
  camera.SetAspect(1.0);
  return camera;
}

// The pose fitted to the cube -1..1 on every axis, as the program starts.
inline CModelView FittedStartupCamera() {
  CModelView camera = StartupCamera();
  const double cube[6] = {-1.0, 1.0, -1.0, 1.0, -1.0, 1.0};
  camera.FitToBox(cube);
  return camera;
}
