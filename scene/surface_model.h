// The program's model: the rectangle mesh over -1..1 with its value
// segment, built into the sets the caller owns. No window is needed, so
// tests and benchmarks build exactly what the program draws.
#pragma once

#include "expr/expression.h"
#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "render/surface_ids.h"

// The program's mesh: 40 cells on each side of the centre, both ways
// (80 x 80 cells, 6561 nodes).
inline constexpr int kSurfaceHalfDivisions = 40;

// Fills the empty sets with the mesh, adds the value segment "温度" to its
// node array, zeroes it, and returns the ids the renderer and the
// evaluation draw from. Benchmarks ask for finer meshes of the same kind.
SurfaceIds BuildSurfaceModel(CNodeArySet& nodeSet, CElemArySet& elemSet,
                             int halfDivisions = kSurfaceHalfDivisions);

// The node array that an element array's connectivity segment refers to.
CNodeAry& NodeAryOf(CNodeArySet& nodeSet, CElemArySet& elemSet, int elemAryId, int connSegId);

// Evaluates expression at every node of the model into its value segment;
// Evaluate's result.
bool EvaluateSurface(CExpression& expression, CNodeArySet& nodeSet, CElemArySet& elemSet,
                     const SurfaceIds& ids);
