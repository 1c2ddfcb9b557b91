// Every format the picture command writes, each described once: the output
// name's ending is looked up here, the writers are made from here, and the
// help and the error lines name the formats from here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "snap/figure/drawing.h"
#include "snap/picture/frame_writer.h"
#include "snap/mesh/mesh_file.h"
#include "snap/output/output_name.h"

// What a format's file holds. A picture is drawn through OpenGL, one a file
// (with --frames a numbered sequence of them); an animation is drawn too,
// all its frames in one file; a mesh is the evaluated surface itself, made
// without OpenGL (with --frames a numbered sequence of files); a drawing is
// the picture as vectors, made without OpenGL too (with --frames numbered).
enum class OutputKind { kPicture, kAnimation, kMesh, kDrawing };

// What a picture or animation writer is made with.
struct PictureWriterSettings {
  std::string output;
  int width = 0;
  int height = 0;
  // An animation's frames a second; 0: a single picture.
  double fps = 0.0;
  // Frame k goes to SequenceFrameName(output, k).
  bool numbered = false;
  // The background's alpha is kept.
  bool alpha = false;
};

struct OutputFormat {
  // In lower case, without the dot; the name may end in it in any case.
  const char* ending;
  // What the help and the error lines call it.
  const char* name;
  // The help's words for what it writes.
  const char* help;
  OutputKind kind;
  // It keeps a transparent background (--transparent).
  bool alpha;
  // A single picture is drawn and encoded a band of rows at a time
  // (snap/picture/png_picture.h), so that the largest needs no copy of itself.
  bool banded;
  // The writer of a picture or an animation, null for a mesh.
  std::unique_ptr<FrameWriter> (*makeWriter)(const PictureWriterSettings& settings);
  // The file of a mesh, streamed to write; null for a picture or an animation.
  bool (*writeMesh)(const SurfaceMesh& mesh, const MeshByteWriter& write);
  // A mesh's coordinates are 32-bit floats (STL): what they cannot hold is
  // left out (TakeSurfaceMesh).
  bool singlePrecision = false;
  // The file of a drawing, null for any other kind; empty when it fails.
  std::vector<unsigned char> (*encodeDrawing)(const Drawing& drawing) = nullptr;
  // False where this build cannot write it (PDF on Windows, which has no
  // cairo): the command refuses it.
  bool available = true;
};

// Every format, in the order the help and the errors list them; the first is
// also what a name without an ending, and standard output, are written as.
struct OutputFormatList {
  const OutputFormat* begin() const;
  const OutputFormat* end() const;
};
inline constexpr OutputFormatList kOutputFormats{};
const OutputFormat& DefaultOutputFormat();

// The format the name's ending names: the part after the last dot of the
// name's last part (a leading dot, as in ".hidden", starts no ending), in any
// case; DefaultOutputFormat for a name without an ending. Null for any other
// ending: the command writes no PNG bytes under a name that promises
// something else.
const OutputFormat* OutputFormatOf(const std::string& path);

inline bool IsMesh(const OutputFormat& format) { return format.kind == OutputKind::kMesh; }
inline bool IsDrawn(const OutputFormat& format) { return format.kind != OutputKind::kMesh; }
inline bool IsPixels(const OutputFormat& format) {
  return format.kind == OutputKind::kPicture || format.kind == OutputKind::kAnimation;
}
inline bool IsDrawing(const OutputFormat& format) { return format.kind == OutputKind::kDrawing; }
inline bool IsAnimation(const OutputFormat& format) { return format.kind == OutputKind::kAnimation; }

// The formats that pass keep, each as prefix + its ending (as "OUTPUT." +
// "gif"), or as its name when prefix is null, in a list whose last two are
// joined by last: ".obj, .ply or .stl".
std::string FormatList(bool (*keep)(const OutputFormat&), const char* prefix, const char* last);
