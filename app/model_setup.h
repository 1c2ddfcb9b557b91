// The model side of start-up, and the re-evaluation every later step uses.
#pragma once

#include "mesh/node_ary.h"

void PrintBanner();
// The two sets, the program's model in them (BuildSurfaceModel), surfIds
// and triDesc.
void BuildModel();
// Binds x and y to the coordinate segment and t to curTime.
void BindKeys();
// Compiles text into the global expression and refreshes timeIsUsed.
bool CompileExpression(const std::string& text);
// The node array of the surface's triangles.
CNodeAry& SurfaceNodeAry();
// Evaluates the expression into the value segment.
void EvalSurface();
// Sets t to curTime (printing only when the key is new).
void SetTimeKey();
