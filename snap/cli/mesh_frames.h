// The picture command's mesh outputs: the surface at each time of the
// command, evaluated on the model and written as mesh files, with no
// OpenGL.
#pragma once

#include <string>

#include "snap/cli/snap_options.h"
#include "snap/offscreen/snapshot.h"

// Writes o.output, or its numbered sequence, in the format its ending names
// (OutputFormatOf), closed into a solid with o.solid. Each note is one line
// for standard error. Returns the error line that stopped it; empty when
// every file was written.
std::string WriteMeshFrames(const SnapOptions& o, Snapshot& snapshot,
                            void (*note)(const std::string& line));
