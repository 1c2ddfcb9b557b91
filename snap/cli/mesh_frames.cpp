#include "snap/cli/mesh_frames.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "snap/cli/format_line.h"
#include "snap/output/output_file.h"
#include "snap/output/output_format.h"
#include "snap/mesh/solid.h"
#include "text/mesh_messages.h"
#include "text/snap_messages.h"

namespace {

// The shortest text that reads back as v.
std::string Shortest(double v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// The rule of --solid: every node has a finite value above the base, so
// that every wall has height and the bottom touches nothing. The error
// line, empty when the surface can be closed.
std::string SolidProblem(const SurfaceMesh& mesh, double base, const std::string& name) {
  if (mesh.skippedNodes > 0) return FormatLine(msg::kMeshErrSolidNotFiniteFormat, name.c_str(), mesh.skippedNodes);
  double lowest = mesh.xyz[2];
  for (size_t i = 2; i < mesh.xyz.size(); i += 3) lowest = std::min(lowest, mesh.xyz[i]);
  if (lowest > base) return "";
  return FormatLine(msg::kMeshErrSolidBelowFormat, name.c_str(), Shortest(lowest).c_str(),
                Shortest(base).c_str());
}

}  // namespace

std::string WriteMeshFrames(const SnapOptions& o, Snapshot& snapshot,
                            void (*note)(const std::string& line)) {
  const OutputFormat& format = *OutputFormatOf(o.output);  // the command line was checked
  const std::vector<double> times = FrameTimes(o);
  for (std::size_t k = 0; k < times.size(); ++k) {
    const std::string name = o.frames > 0 ? SequenceFrameName(o.output, static_cast<int>(k)) : o.output;
    snapshot.Evaluate(times[k]);
    SurfaceSource source;
    SurfaceMesh mesh;
    if (!snapshot.Surface(source) || !TakeSurfaceMesh(source, mesh)) return msg::kMeshErrCannotTake;
    if (o.solid) {
      const std::string problem = SolidProblem(mesh, o.base, name);
      if (!problem.empty()) return problem;
      CloseSolid(mesh, o.base);
    } else if (mesh.skippedNodes > 0) {
      note(FormatLine(msg::kMeshSkippedFormat, name.c_str(), mesh.skippedNodes, mesh.nodeCount,
                  mesh.skippedTriangles));
    }
    // Through OutputFile, as every picture: a device, FIFO or link at the
    // name is treated alike, and the signals too.
    WriteError failure;
    if (!WriteOutputFile(name, format.encodeMesh(mesh), &failure))
      return FormatLine(msg::kSnapErrWriteFormat, failure.name.c_str(), failure.reason.c_str());
  }
  return "";
}
