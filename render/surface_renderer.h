// Draws the triangle array as a lit surface: x, y from the node
// coordinates, z from the node values, one flat normal per triangle and a
// blue-to-red colour per corner on the fixed value range [-1, 1].
#pragma once

#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "render/surface_ids.h"
#include "view/model_view.h"

// Draws the surface when the camera is in the turntable mode.
void DrawModel(const CModelView& camera, CElemArySet& elemSet, CNodeArySet& nodeSet,
               const SurfaceIds& ids);

// Enables lighting and draws every triangle, each its own glBegin/glEnd.
// Ids that name no array or segment draw nothing; a triangle with a node
// number outside its node array is skipped.
void DrawSurface(CElemArySet& elemSet, CNodeArySet& nodeSet, const SurfaceIds& ids);

// n = unit vector of (p1 - p0) x (p2 - p0); (0, 0, 1) when the cross
// product is zero (a degenerate triangle).
void TriNormal(double n[3], const double p0[3], const double p1[3], const double p2[3]);

// The ramp colour of value between min and max: min blue, a quarter up
// cyan, the middle green, three quarters yellow, max red. Values outside
// the range are not clamped.
void ValueColor(float rgb[3], double value, float max, float min);
