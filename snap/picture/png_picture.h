// A single PNG picture (no --frames), streamed into its output: read back
// a band of rows at a time, from the context when the picture is all there,
// else from the frame drawn in memory, and written as libpng makes the
// bytes. Neither a copy of the picture read back nor the encoded file is
// held, so the largest picture needs little more than its off-screen
// buffers.
#pragma once

#include <string>

#include "snap/offscreen/offscreen_context.h"
#include "snap/offscreen/frame_renderer.h"
#include "snap/picture/frame_writer.h"

// Draws the picture at time t and writes it to output (a path, or "-");
// alpha keeps the alpha channel. False with the name and the reason.
bool WritePngPicture(const std::string& output, double time, bool alpha, FrameRenderer& renderer,
                     const OffscreenContext& context, WriteError* error);
