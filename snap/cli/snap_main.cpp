// tessellavoraquinth-snap: the viewer's picture of an expression, written
// as PNG, or an animation as GIF or WebP, or the surface as a mesh file,
// without a window (see --help).
#include <iostream>
#include <new>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "snap/cli/compile_reason.h"
#include "snap/cli/expression_check.h"
#include "snap/cli/format_line.h"
#include "snap/cli/mesh_frames.h"
#include "snap/offscreen/offscreen_context.h"
#include "snap/output/output_format.h"
#include "snap/cli/program_arguments.h"
#include "snap/output/replace_file.h"
#include "snap/cli/snap_help.h"
#include "snap/cli/snap_options.h"
#include "snap/offscreen/snapshot.h"
#include "snap/cli/write_frames.h"
#include "text/console.h"
#include "text/snap_messages.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitNoGl = 1;
constexpr int kExitBadInput = 2;

void Note(const std::string& line) {
  std::cout.flush();
  std::cerr << msg::kSnapProgram << ": " << line << '\n' << std::flush;
}

int Fail(int status, const std::string& line) {
  Note(line);
  return status;
}

bool WritesMesh(const SnapOptions& o) {
  const OutputFormat* format = OutputFormatOf(o.output);
  return format && IsMesh(*format);
}

// A line when the Time field's limit holds the later frames' time.
void NoteHeldTime(const SnapOptions& o) {
  int held = -1;
  const std::vector<double> times = FrameTimes(o, &held);
  if (held >= 0) Note(FormatLine(msg::kSnapTimeHeldFormat, times[static_cast<std::size_t>(held)], held));
}

// Each thread that allocates gets a malloc arena of its own, and each
// arena reserves 64 MB of address space: Mesa's threads and the encoding
// workers would take gigabytes of it, so that a limit on it (ulimit -v)
// stopped a small picture. Two arenas are enough for the few large blocks
// the workers allocate.
void ShareMallocArenas() {
#ifdef __GLIBC__
  mallopt(M_ARENA_MAX, 2);
#endif
}

int Run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
  ShareMallocArenas();
  // What runs out of memory ends the program with one line and a status;
  // the files being written are removed as the stack unwinds.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Fail(kExitBadInput, msg::kSnapErrOutOfMemory);
  }
}

namespace {

int Run(int argc, char** argv) {
  console::GuardWholeLines();
  std::vector<std::string> words = ProgramArguments(argc, argv);
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(&word[0]);
  args.push_back(nullptr);
  const SnapCommand command = ParseSnapCommand(static_cast<int>(words.size()), args.data());
  switch (command.request) {
    case SnapRequest::kHelp: std::cout << SnapHelp() << std::flush; return kExitWritten;
    case SnapRequest::kVersion: std::cout << msg::kSnapVersion << std::endl; return kExitWritten;
    case SnapRequest::kListOptions: std::cout << SnapOptionListing() << std::flush; return kExitWritten;
    case SnapRequest::kError: return Fail(kExitBadInput, command.error);
    case SnapRequest::kRender: break;
  }
  const SnapOptions& o = command.options;
  // The pictures may go to standard output; the compiler's lines then go
  // to standard error, so that the stream is the PNG files alone.
  if (o.quiet) {
    console::SetDestination(nullptr);
  } else if (WritesStandardOutput(o)) {
    console::SetDestination(&std::cerr);
  }
  if (o.check) {
    const std::string error = CheckExpression(o.expression);
    return error.empty() ? kExitWritten : Fail(kExitBadInput, error);
  }

  Snapshot snapshot((o.nodes - 1) / 2, o.xRange, o.yRange);
  if (!snapshot.Compile(o.expression))
    return Fail(kExitBadInput, CompileErrorLine(snapshot.compileError(), o.expression) + msg::kSnapErrNothingWritten);
  NoteHeldTime(o);

  // A mesh is the evaluated surface itself: no OpenGL.
  if (WritesMesh(o)) {
    RemoveTemporaryFileOnSignals();
    const std::string error = WriteMeshFrames(o, snapshot, Note);
    return error.empty() ? kExitWritten : Fail(kExitBadInput, error);
  }

  // A drawing is made of the camera's projection: no OpenGL either.
  if (IsDrawing(*OutputFormatOf(o.output))) {
    RemoveTemporaryFileOnSignals();
    std::string error;
    return WriteDrawingFrames(o, snapshot, &error) ? kExitWritten : Fail(kExitBadInput, error);
  }

  OffscreenContext context(o.width, o.height, o.transparent);
  if (!context.ok()) return Fail(kExitNoGl, msg::kSnapErrNoGl + context.error());
  snapshot.SetUpContext();

  RemoveTemporaryFileOnSignals();
  std::string error;
  return WriteFrames(o, snapshot, context, &error) ? kExitWritten : Fail(kExitBadInput, error);
}

}  // namespace
