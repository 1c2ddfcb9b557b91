// A surface closed into a solid for printing: walls from its border down to
// the plane z = base and a flat bottom there.
#pragma once

#include "snap/mesh/surface_mesh.h"

// Adds the walls and the bottom to a surface over a rectangle whose every
// node has a vertex and a value above base. Every edge of the result is
// then shared by exactly two triangles, and every triangle's corners run
// counter-clockwise seen from outside, as the surface's do from above.
void CloseSolid(SurfaceMesh& mesh, double base);
