/*
 * Picks a mesh format from a file name's ending and sends a mesh to that format's encoder. Both
 * name lookups share one search of the table, so they agree on what counts as an ending.
 */
#include <strings.h>

#include "snap/mesh_file.h"

namespace {

struct Ending {
  const char* text;
  MeshFormat format;
};

constexpr Ending kEndings[] = {
    {".obj", MeshFormat::kObj},
    {".ply", MeshFormat::kPly},
    {".stl", MeshFormat::kStl},
};

// The length of the ending that names a mesh format; 0 for none.
size_t EndingLength(const std::string& name, MeshFormat* format) {
  for (const Ending& e : kEndings) {
    const size_t n = std::char_traits<char>::length(e.text);
    // Case is ignored, and something must precede the ending: "a.PLY" gives 4, ".ply" alone gives
    // 0.
    if (name.size() > n && strcasecmp(name.c_str() + name.size() - n, e.text) == 0) {
      if (format) *format = e.format;
      return n;
    }
  }
  return 0;
}

}  // namespace

MeshFormat MeshFormatOf(const std::string& name) {
  MeshFormat format = MeshFormat::kNone;
  // Without a match format keeps the kNone set above.
  EndingLength(name, &format);
  return format;
}

size_t MeshEndingLength(const std::string& name) { return EndingLength(name, nullptr); }

std::vector<unsigned char> EncodeMesh(const SurfaceMesh& mesh, MeshFormat format) {
  switch (format) {
    case MeshFormat::kObj: return EncodeObj(mesh);
    case MeshFormat::kPly: return EncodePly(mesh);
    case MeshFormat::kStl: return EncodeStl(mesh);
    case MeshFormat::kNone: break;
  }
  return {};
}
