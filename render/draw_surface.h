// Draws the triangle array as a lit surface: x, y from the node
// coordinates, z from the node values, one flat normal per triangle
// (TriNormal) and a ramp colour per corner (ValueColor) on a fixed range.
#pragma once

#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "render/surface_ids.h"

// The value range the surface's colours span; it does not follow the values.
inline constexpr float kRampMin = -1.0f;
inline constexpr float kRampMax = 1.0f;

// Enables lighting and draws every triangle, each its own glBegin/glEnd.
// Ids that name no array or segment draw nothing; a triangle with a node
// number outside its node array is skipped.
void DrawSurface(CElemArySet& elemSet, CNodeArySet& nodeSet, const SurfaceIds& ids);
