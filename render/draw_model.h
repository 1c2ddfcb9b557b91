// Draws the model as the camera's mode shows it.
#pragma once

#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "render/surface_ids.h"
#include "view/model_view.h"

// Draws the surface (DrawSurface) when the camera is in the turntable mode,
// nothing otherwise.
void DrawModel(const CModelView& camera, CElemArySet& elemSet, CNodeArySet& nodeSet,
               const SurfaceIds& ids);
