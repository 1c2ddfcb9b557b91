#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "render/draw_surface.h"
#include "render/value_color.h"
#include "snap/mesh/little_endian.h"
#include "snap/mesh/mesh_file.h"

namespace {

constexpr size_t kVertexBytes = 3 * 8 + 3;
constexpr size_t kFaceBytes = 1 + 3 * 4;

// A ramp component as an 8-bit channel, clamped as GL clamps a colour.
unsigned char Channel(float c) {
  return static_cast<unsigned char>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<unsigned char> EncodePly(const SurfaceMesh& mesh) {
  const int vertices = mesh.vertexCount(), triangles = mesh.triangleCount();
  const std::string header = "ply\n"
                             "format binary_little_endian 1.0\n"
                             "comment tessellavoraquinth-snap: z = f(x, y, t), coloured by the viewer's ramp\n"
                             "element vertex " + std::to_string(vertices) + "\n"
                             "property double x\n"
                             "property double y\n"
                             "property double z\n"
                             "property uchar red\n"
                             "property uchar green\n"
                             "property uchar blue\n"
                             "element face " + std::to_string(triangles) + "\n"
                             "property list uchar int vertex_indices\n"
                             "end_header\n";
  std::vector<unsigned char> out(header.size() + vertices * kVertexBytes + triangles * kFaceBytes);
  std::memcpy(out.data(), header.data(), header.size());
  LittleEndian put(out.data() + header.size());
  for (int v = 0; v < vertices; ++v) {
    const double* p = &mesh.xyz[static_cast<size_t>(v) * 3];
    for (int k = 0; k < 3; ++k) put.PutDouble(p[k]);
    float rgb[3];
    ValueColor(rgb, p[2], kRampMax, kRampMin);
    for (float c : rgb) put.PutByte(Channel(c));
  }
  for (int t = 0; t < triangles; ++t) {
    put.PutByte(3);
    for (int k = 0; k < 3; ++k) put.Put(static_cast<uint32_t>(mesh.corners[static_cast<size_t>(t) * 3 + k]));
  }
  return out;
}
