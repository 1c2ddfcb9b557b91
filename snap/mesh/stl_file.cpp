#include <cstring>

#include "render/tri_normal.h"
#include "snap/mesh/little_endian.h"
#include "snap/mesh/mesh_file.h"

namespace {

constexpr size_t kHeaderBytes = 80;
constexpr size_t kFacetBytes = 12 * 4 + 2;
// Not "solid ...": readers take a file that starts so for ASCII STL.
constexpr char kHeader[] = "binary STL of z = f(x, y, t) from tessellavoraquinth-snap";
static_assert(sizeof kHeader <= kHeaderBytes, "the header has 80 bytes");

}  // namespace

std::vector<unsigned char> EncodeStl(const SurfaceMesh& mesh) {
  const int triangles = mesh.triangleCount();
  std::vector<unsigned char> out(kHeaderBytes + 4 + triangles * kFacetBytes, ' ');
  std::memcpy(out.data(), kHeader, sizeof kHeader - 1);
  LittleEndian put(out.data() + kHeaderBytes);
  put.Put(static_cast<uint32_t>(triangles));
  for (int t = 0; t < triangles; ++t) {
    const double* p[3];
    for (int k = 0; k < 3; ++k) p[k] = &mesh.xyz[static_cast<size_t>(mesh.corners[static_cast<size_t>(t) * 3 + k]) * 3];
    double n[3];
    TriNormal(n, p[0], p[1], p[2]);
    for (double c : n) put.PutFloat(static_cast<float>(c));
    for (const double* q : p)
      for (int k = 0; k < 3; ++k) put.PutFloat(static_cast<float>(q[k]));
    put.Put(uint16_t{0});
  }
  return out;
}
