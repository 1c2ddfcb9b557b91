// tessellavoraquinth-snap: the viewer's picture of an expression, written
// as PNG without a window (see --help).
#include <cstdio>
#include <iostream>
#include <string>

#include "scene/time_field.h"
#include "snap/egl_context.h"
#include "snap/expression_check.h"
#include "snap/mesh_file.h"
#include "snap/mesh_frames.h"
#include "snap/png_image.h"
#include "snap/replace_file.h"
#include "snap/snap_options.h"
#include "snap/snapshot.h"
#include "text/console.h"
#include "text/snap_messages.h"

namespace {

// The statuses main returns: 1 only when the OpenGL context cannot be had, 2 for its other
// failures, a failed write among them.
constexpr int kExitWritten = 0;
constexpr int kExitNoGl = 1;
constexpr int kExitBadInput = 2;

// std::cout is flushed first, so that output already given comes before the message where both go
// to one terminal.
void Note(const std::string& line) {
  std::cout.flush();
  std::fprintf(stderr, "%s: %s\n", msg::kSnapProgram, line.c_str());
}

int Fail(int status, const std::string& line) {
  Note(line);
  return status;
}

// Draws the frames and writes each; the exit status.
int WriteFrames(const SnapOptions& o, Snapshot& snapshot, EglContext& context) {
  // frames 0 is a single picture under the output's own name; frames 1 also draws one, but under a
  // sequence name.
  const int count = o.frames > 0 ? o.frames : 1;
  // Carried from frame to frame, not computed as o.time + k * o.step, so what TimeFieldValue does
  // to one frame's time reaches the later ones.
  double time = o.time;
  for (int k = 0; k < count; ++k) {
    // Each later frame's time as the playing viewer takes it through the
    // Time field.
    if (k > 0) time = TimeFieldValue(time + o.step);
    const std::string name = o.frames > 0 ? SequenceFrameName(o.output, k) : o.output;
    snapshot.Draw(time);
    const std::vector<unsigned char> png =
        EncodePng(context.ReadPixels(), context.width(), context.height());
    // Stands when png is empty, as ReplaceFile is then not called.
    std::string reason = "PNG encoding failed";
    if (png.empty() || !ReplaceFile(name, png, &reason)) {
      char line[4096];
      std::snprintf(line, sizeof line, msg::kSnapErrWriteFormat, name.c_str(), reason.c_str());
      // The first failure ends the run; files written for earlier frames stay.
      return Fail(kExitBadInput, line);
    }
  }
  return kExitWritten;
}

}  // namespace

int main(int argc, char** argv) {
  console::Guard();
  const SnapCommand command = ParseSnapCommand(argc, argv);
  switch (command.request) {
    case SnapRequest::kHelp: std::cout << SnapHelp() << std::flush; return kExitWritten;
    case SnapRequest::kVersion: std::cout << msg::kSnapVersion << std::endl; return kExitWritten;
    case SnapRequest::kError: return Fail(kExitBadInput, command.error);
    case SnapRequest::kRender: break;
  }
  const SnapOptions& o = command.options;
  if (o.quiet) console::SetDestination(nullptr);
  if (o.check) {
    const std::string error = CheckExpression(o.expression);
    return error.empty() ? kExitWritten : Fail(kExitBadInput, error);
  }

  // Integer division: 101 nodes give 50.
  Snapshot snapshot((o.nodes - 1) / 2);
  if (!snapshot.Compile(o.expression)) return Fail(kExitBadInput, msg::kSnapErrCompile);

  // A mesh is the evaluated surface itself: no OpenGL.
  if (MeshFormatOf(o.output) != MeshFormat::kNone) {
    RemoveTemporaryFileOnSignals();
    const std::string error = WriteMeshFrames(o, snapshot, Note);
    return error.empty() ? kExitWritten : Fail(kExitBadInput, error);
  }

  // The context comes before SetUpContext and the drawing; a mesh has returned by now, so it works
  // where no context can be made.
  EglContext context(o.width, o.height);
  if (!context.ok()) return Fail(kExitNoGl, msg::kSnapErrNoGl + context.error());
  snapshot.SetUpContext();
  // The cast keeps the fraction of the aspect ratio: 1920 x 1080 gives about 1.78, not 1.
  snapshot.Pose(static_cast<double>(o.width) / o.height, o.spin, o.tilt, o.zoom, o.perspective);

  RemoveTemporaryFileOnSignals();
  return WriteFrames(o, snapshot, context);
}
