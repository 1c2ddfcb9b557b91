// The picture command's own surface and lines through OpenGL, for looks
// other than the viewer's: the same lighting, normals and calls per corner
// as the viewer's renderer, the facets as they were cut.
#pragma once

#include <vector>

#include "snap/figure/axes.h"
#include "snap/figure/surface_look.h"

// Lit facets, each its own polygon; lighting is left on.
void DrawFacets(const std::vector<Facet>& facets);
// Unlit lines in the axes' ink, width pixels wide; leaves lighting as found.
void DrawLines(const std::vector<Segment>& lines, double width);
