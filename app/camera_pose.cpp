#include "app/camera_pose.h"

void PoseCamera(CModelView& camera) {
  camera.SetMode(kTurntableMode);
  camera.SetFovy(20.0);
  camera.SetPerspective(false);
  camera.SetRotX(-60.0);
  camera.SetRotZ(30.0);
  camera.SetScale(1.0);
  camera.SetAspect(1.0);
  const double cube[6] = {-1.0, 1.0, -1.0, 1.0, -1.0, 1.0};
  camera.FitToBox(cube);
}
