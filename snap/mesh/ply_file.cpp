/*
 * Writes a SurfaceMesh as binary PLY: a text header with the counts, then the vertex records, then
 * the face records. The body is cut into chunks of a fixed number of records, so a chunk's number
 * alone tells which records it holds; several threads can encode them while the calling thread
 * writes them in order.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "render/draw_surface.h"
#include "render/value_color.h"
#include "snap/mesh/little_endian.h"
#include "snap/mesh/mesh_file.h"
#include "snap/mesh/ordered_chunks.h"

namespace {

// Three doubles and three colour bytes, 27 in all without padding; this must agree with the
// header's property lines.
constexpr std::size_t kVertexBytes = 3 * 8 + 3;
constexpr std::size_t kFaceBytes = 1 + 3 * 4;
// Records a chunk: about a megabyte.
constexpr int kChunkRecords = 1 << 15;

// A ramp component as an 8-bit channel, clamped as GL clamps a colour.
unsigned char Channel(float c) {
  return static_cast<unsigned char>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// Rounds up, so 32769 records take 2 chunks and 0 records take none.
int Chunks(int records) { return (records + kChunkRecords - 1) / kChunkRecords; }

}  // namespace

bool WritePly(const SurfaceMesh& mesh, const MeshByteWriter& write) {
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
  if (!write(reinterpret_cast<const unsigned char*>(header.data()), header.size())) return false;
  const int vertexChunks = Chunks(vertices);
  // May run on several threads at once: it only reads the mesh and fills its own buffer. With
  // 40000 vertices, chunks 0 and 1 hold vertices and chunk 2 starts the faces at triangle 0.
  const ChunkMaker make = [&](int k, std::vector<unsigned char>& buffer) {
    const bool faces = k >= vertexChunks;
    const int first = (faces ? k - vertexChunks : k) * kChunkRecords;
    const int end = std::min(first + kChunkRecords, faces ? triangles : vertices);
    // A reused buffer may be longer than this chunk, and its whole size gets written.
    buffer.resize(static_cast<std::size_t>(end - first) * (faces ? kFaceBytes : kVertexBytes));
    LittleEndian put(buffer.data());
    for (int i = first; i < end; ++i) {
      if (faces) {
        put.PutByte(3);
        for (int j = 0; j < 3; ++j) put.Put(static_cast<uint32_t>(mesh.corners[static_cast<std::size_t>(i) * 3 + j]));
        continue;
      }
      const double* p = &mesh.xyz[static_cast<std::size_t>(i) * 3];
      for (int j = 0; j < 3; ++j) put.PutDouble(p[j]);
      float rgb[3];
      ValueColor(rgb, p[2], kRampMax, kRampMin);
      for (float c : rgb) put.PutByte(Channel(c));
    }
  };
  return WriteChunksInOrder(vertexChunks + Chunks(triangles), make, write);
}
