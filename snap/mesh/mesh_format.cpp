/*
 * Picks the encoder for a mesh format; the picture formats, which hold no mesh, give an empty
 * buffer.
 */
#include "snap/mesh/mesh_file.h"

std::vector<unsigned char> EncodeMesh(const SurfaceMesh& mesh, OutputFormat format) {
  switch (format) {
    case OutputFormat::kObj: return EncodeObj(mesh);
    case OutputFormat::kPly: return EncodePly(mesh);
    case OutputFormat::kStl: return EncodeStl(mesh);
    case OutputFormat::kPng:
    case OutputFormat::kGif:
    case OutputFormat::kWebp: break;
  }
  return {};
}
