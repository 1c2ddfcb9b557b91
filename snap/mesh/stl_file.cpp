/*
 * Writes a SurfaceMesh as binary STL: an 80-byte text header, the triangle count, then 50 bytes
 * per triangle. The format shares no vertices, so each facet carries copies of its three corners.
 * Facets are encoded in chunks, on several threads if there are enough, and written in order.
 */
#include <algorithm>
#include <cstring>

#include "render/tri_normal.h"
#include "snap/mesh/little_endian.h"
#include "snap/mesh/mesh_file.h"
#include "snap/mesh/ordered_chunks.h"

namespace {

constexpr std::size_t kHeaderBytes = 80;
constexpr std::size_t kFacetBytes = 12 * 4 + 2;
// Not "solid ...": readers take a file that starts so for ASCII STL.
constexpr char kHeader[] = "binary STL of z = f(x, y, t) from tessellavoraquinth-snap";
static_assert(sizeof kHeader <= kHeaderBytes, "the header has 80 bytes");
// Facets a chunk: about a megabyte.
constexpr int kChunkFacets = 1 << 15;

}  // namespace

bool WriteStl(const SurfaceMesh& mesh, const MeshByteWriter& write) {
  const int triangles = mesh.triangleCount();
  unsigned char head[kHeaderBytes + 4];
  std::memset(head, ' ', kHeaderBytes);
  // Without the string's closing zero, so the spaces run on to byte 79.
  std::memcpy(head, kHeader, sizeof kHeader - 1);
  LittleEndian(head + kHeaderBytes).Put(static_cast<uint32_t>(triangles));
  if (!write(head, sizeof head)) return false;
  const ChunkMaker make = [&](int k, std::vector<unsigned char>& buffer) {
    const int first = k * kChunkFacets;
    const int end = std::min(first + kChunkFacets, triangles);
    buffer.resize(static_cast<std::size_t>(end - first) * kFacetBytes);
    LittleEndian put(buffer.data());
    for (int t = first; t < end; ++t) {
      const double* p[3];
      for (int j = 0; j < 3; ++j)
        p[j] = &mesh.xyz[static_cast<std::size_t>(mesh.corners[static_cast<std::size_t>(t) * 3 + j]) * 3];
      double n[3];
      TriNormal(n, p[0], p[1], p[2]);
      // The normal is computed from the double corners and narrowed only here, so the corners' own
      // rounding to float does not tilt it.
      for (double c : n) put.PutFloat(static_cast<float>(c));
      for (const double* q : p)
        for (int j = 0; j < 3; ++j) put.PutFloat(static_cast<float>(q[j]));
      put.Put(uint16_t{0});
    }
  };
  // No triangles means no chunks, leaving a file of 84 bytes.
  return WriteChunksInOrder((triangles + kChunkFacets - 1) / kChunkFacets, make, write);
}
