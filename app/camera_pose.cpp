/*
 * Puts every start value on the camera, then fits it to the cube with the aspect still 1.
 */
#include "app/camera_pose.h"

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
