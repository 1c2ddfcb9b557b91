/*
 * Leaves the choice of what to show to the camera's mode, so callers need no test of their own.
 */
#include "render/draw_model.h"

#include "render/draw_surface.h"

void DrawModel(const CModelView& camera, CElemArySet& elemSet, CNodeArySet& nodeSet,
               const SurfaceIds& ids) {
  if (camera.mode == kTurntableMode) DrawSurface(elemSet, nodeSet, ids);
}
