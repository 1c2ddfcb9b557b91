// The model side of start-up, and the re-evaluation every later step uses.
#pragma once

#include "mesh/node_ary.h"

void PrintBanner();
// The two sets, the program's model in them (BuildSurfaceModel), surfIds
// and triDesc.
void BuildModel();
// Compiles text into the global expression and refreshes timeIsUsed.
bool CompileExpression(const std::string& text);
// The node array of the surface's triangles.
CNodeAry& SurfaceNodeAry();
// Evaluates the expression into the value segment.
void EvalSurface();