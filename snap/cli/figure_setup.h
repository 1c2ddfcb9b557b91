// The look of the command's pictures from its options: the height and
// colour scales (an auto range found over every frame first) and the real
// ranges the axes number.
#pragma once

#include "snap/cli/snap_options.h"
#include "snap/figure/axes.h"
#include "snap/figure/surface_look.h"
#include "snap/mesh/surface_mesh.h"
#include "snap/offscreen/snapshot.h"

struct FigureSetup {
  SurfaceLook look;
  AxisRanges ranges;
};

// Evaluates the snapshot at each frame's time when a range is auto.
FigureSetup MakeFigureSetup(const SnapOptions& o, Snapshot& snapshot);

// The mesh file's coordinates: x and y over their real ranges, all three
// times --scale. False when single and a coordinate is then beyond what a
// 32-bit float holds.
bool PlaceMesh(const SnapOptions& o, SurfaceMesh& mesh, bool single);
