// The picture command's drawing and writing: every frame the options ask
// for, drawn on this thread, encoded on every core, written in the format
// that the output's ending names.
#pragma once

#include <string>

#include "snap/offscreen/offscreen_context.h"
#include "snap/cli/snap_options.h"
#include "snap/offscreen/snapshot.h"

// The context must be current and set up (Snapshot::SetUpContext); the
// camera is posed here. False with the error line when something cannot
// be written; then no file is left half written.
bool WriteFrames(const SnapOptions& o, Snapshot& snapshot, OffscreenContext& context, std::string* error);

// A drawing (.svg, .pdf) of every frame, without OpenGL: the camera is
// posed here too. False with the error line.
bool WriteDrawingFrames(const SnapOptions& o, Snapshot& snapshot, std::string* error);
