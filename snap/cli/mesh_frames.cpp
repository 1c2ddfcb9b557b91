#include "snap/cli/mesh_frames.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "snap/cli/figure_setup.h"
#include "snap/cli/format_line.h"
#include "snap/output/output_file.h"
#include "snap/output/output_format.h"
#include "snap/mesh/solid.h"
#include "text/mesh_messages.h"
#include "text/snap_messages.h"

namespace {

// The shortest text that reads back as v, as the file keeps it (a float
// in single precision).
std::string Shortest(double v, bool singlePrecision) {
  char text[32];
  char* end = singlePrecision ? std::to_chars(text, text + sizeof text, static_cast<float>(v)).ptr
                              : std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, static_cast<std::size_t>(end - text));
}

// The rule of --solid: every node has a finite value above the base, as
// the file keeps both, so that every wall has height and the bottom
// touches nothing. The error line, empty when the surface can be closed.
std::string SolidProblem(const SurfaceMesh& mesh, double base, bool single, const std::string& name) {
  if (mesh.skippedNodes > 0)
    return FormatLine(mesh.unfitNodes > 0 ? msg::kMeshErrSolidNotSingleFormat : msg::kMeshErrSolidNotFiniteFormat,
                      name.c_str(), mesh.skippedNodes);
  if (!FitsMeshFile(base, single))
    return FormatLine(msg::kMeshErrSolidBaseSingleFormat, name.c_str(), Shortest(base, false).c_str());
  double lowest = mesh.xyz[2];
  for (size_t i = 2; i < mesh.xyz.size(); i += 3) lowest = std::min(lowest, mesh.xyz[i]);
  if (single ? static_cast<float>(lowest) > static_cast<float>(base) : lowest > base) return "";
  return FormatLine(msg::kMeshErrSolidBelowFormat, name.c_str(), Shortest(lowest, single).c_str(),
                    Shortest(base, single).c_str());
}

// Writes the mesh to name as OpenOutput opens it, streamed; the error
// line, empty when it is written.
std::string WriteMeshFile(const std::string& name, const SurfaceMesh& mesh, const OutputFormat& format) {
  // Through OutputFile, as every picture: a device, FIFO or link at the
  // name is treated alike, and the signals too.
  OutputFile file;
  WriteError failure;
  if (!OpenOutput(name, &file, &failure))
    return FormatLine(msg::kSnapErrWriteFormat, failure.name.c_str(), failure.reason.c_str());
  const bool written = format.writeMesh(mesh, [&file](const unsigned char* bytes, std::size_t size) {
    return file.Write(bytes, size);
  });
  if (written && file.Commit()) return "";
  return FormatLine(msg::kSnapErrWriteFormat, OutputName(name).c_str(), file.error().c_str());
}

}  // namespace

std::string WriteMeshFrames(const SnapOptions& o, Snapshot& snapshot,
                            void (*note)(const std::string& line)) {
  const OutputFormat& format = *OutputFormatOf(o.output);  // the command line was checked
  const std::vector<double> times = FrameTimes(o);
  for (std::size_t k = 0; k < times.size(); ++k) {
    const std::string name = o.frames > 0 ? SequenceFrameName(o.output, static_cast<int>(k)) : o.output;
    snapshot.Evaluate(times[k]);
    const bool single = format.singlePrecision;
    SurfaceSource source;
    SurfaceMesh mesh;
    if (!snapshot.Surface(source) || !TakeSurfaceMesh(source, mesh, single)) return msg::kMeshErrCannotTake;
    if (o.solid) {
      const std::string problem = SolidProblem(mesh, o.base, single, name);
      if (!problem.empty()) return problem;
      CloseSolid(mesh, o.base);
    } else if (mesh.skippedNodes > 0) {
      note(FormatLine(mesh.unfitNodes > 0 ? msg::kMeshSkippedSingleFormat : msg::kMeshSkippedFormat, name.c_str(),
                      mesh.skippedNodes, mesh.nodeCount, mesh.skippedTriangles));
    }
    // The real coordinates once the surface is closed in the mesh's own.
    if (!PlaceMesh(o, mesh, single)) return FormatLine(msg::kMeshErrPlacedSingleFormat, name.c_str());
    const std::string error = WriteMeshFile(name, mesh, format);
    if (!error.empty()) return error;
  }
  return "";
}
