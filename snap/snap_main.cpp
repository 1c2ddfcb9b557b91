// tessellavoraquinth-snap: the viewer's picture of an expression, written
// as PNG without a window (see --help).
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <string>

#include "scene/time_field.h"
#include "snap/egl_context.h"
#include "snap/png_image.h"
#include "snap/replace_file.h"
#include "snap/snap_options.h"
#include "snap/snapshot.h"
#include "text/console.h"
#include "text/snap_messages.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitNoGl = 1;
constexpr int kExitBadInput = 2;

int Fail(int status, const std::string& line) {
  std::cout.flush();
  std::fprintf(stderr, "%s: %s\n", msg::kSnapProgram, line.c_str());
  return status;
}

// The picture now drawn, read back and encoded a band of rows at a time
// into its output; false with the reason.
bool WritePicture(const SnapOptions& o, const std::string& name, const EglContext& context,
                  std::string* reason) {
  OutputFile file;
  if (WritesStandardOutput(o)) {
    file.OpenStandardOutput();
  } else if (!file.Open(name)) {
    *reason = file.error();
    return false;
  }
  const bool encoded = WritePng(
      context.width(), context.height(),
      [&context](int bottom, int count, unsigned char* rgba) { context.ReadRows(bottom, count, rgba); },
      [&file](const unsigned char* bytes, std::size_t size) { return file.Write(bytes, size); });
  if (!encoded) {
    *reason = file.error().empty() ? msg::kSnapErrEncode : file.error();
    return false;
  }
  if (!file.Commit()) {
    *reason = file.error();
    return false;
  }
  return true;
}

// Draws the frames and writes each; the exit status.
int WriteFrames(const SnapOptions& o, Snapshot& snapshot, EglContext& context) {
  const int count = o.frames > 0 ? o.frames : 1;
  double time = o.time;
  for (int k = 0; k < count; ++k) {
    // Each later frame's time as the playing viewer takes it through the
    // Time field.
    if (k > 0) time = TimeFieldValue(time + o.step);
    // Standard output takes the frames one after another.
    const std::string name = o.frames > 0 && !WritesStandardOutput(o)
                                 ? SequenceFrameName(o.output, k)
                                 : o.output;
    snapshot.Draw(time);
    std::string reason;
    if (!WritePicture(o, name, context, &reason)) {
      const std::string shown = WritesStandardOutput(o) ? msg::kSnapStandardOutput : name;
      char line[4096];
      std::snprintf(line, sizeof line, msg::kSnapErrWriteFormat, shown.c_str(), reason.c_str());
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
  // The picture may go to standard output; the compiler's lines then go
  // to standard error, so that the stream is the PNG alone.
  if (o.quiet) {
    console::SetDestination(nullptr);
  } else if (WritesStandardOutput(o)) {
    console::SetDestination(&std::cerr);
  }

  Snapshot snapshot;
  if (!snapshot.Compile(o.expression)) return Fail(kExitBadInput, msg::kSnapErrCompile);

  EglContext context(o.width, o.height);
  if (!context.ok()) return Fail(kExitNoGl, msg::kSnapErrNoGl + context.error());
  snapshot.SetUpContext();
  snapshot.Pose(static_cast<double>(o.width) / o.height, o.spin, o.tilt, o.zoom, o.perspective);

  RemoveTemporaryFileOnSignals();
  return WriteFrames(o, snapshot, context);
}
