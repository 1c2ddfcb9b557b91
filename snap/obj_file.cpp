// OBJ is text, so the writing is the formatting: each line is made in a
// small array by std::to_chars (shortest round-trip form, no locale, no
// stream) and appended to one buffer reserved for the whole file.
#include <charconv>

#include "render/tri_normal.h"
#include "snap/mesh_file.h"

namespace {

// The longest line: "vn " and three doubles of at most 24 characters each
// with their separators, or "f " and three "a//n" of two ints.
constexpr size_t kLineMax = 3 + 3 * 25 + 1;

class Lines {
 public:
  explicit Lines(size_t expected) { bytes_.reserve(expected); }

  void Put(const char* text) {
    while (*text) *end_++ = *text++;
  }
  void Put(double v) { end_ = std::to_chars(end_, line_ + sizeof line_, v).ptr; }
  void Put(int v) { end_ = std::to_chars(end_, line_ + sizeof line_, v).ptr; }
  void Put(char c) { *end_++ = c; }
  void End() {
    *end_++ = '\n';
    bytes_.insert(bytes_.end(), line_, end_);
    end_ = line_;
  }
  std::vector<unsigned char> Take() { return std::move(bytes_); }

 private:
  std::vector<unsigned char> bytes_;
  char line_[kLineMax + 16];
  char* end_ = line_;
};

void PutXyz(Lines& out, const char* tag, const double* p) {
  out.Put(tag);
  for (int k = 0; k < 3; ++k) {
    out.Put(' ');
    out.Put(p[k]);
  }
  out.End();
}

}  // namespace

std::vector<unsigned char> EncodeObj(const SurfaceMesh& mesh) {
  const int vertices = mesh.vertexCount(), triangles = mesh.triangleCount();
  // Typical lengths, so that the buffer seldom grows.
  Lines out(static_cast<size_t>(vertices) * 64 + static_cast<size_t>(triangles) * 96 + 64);
  out.Put("# tessellavoraquinth-snap: z = f(x, y, t) at every node");
  out.End();
  for (int v = 0; v < vertices; ++v) PutXyz(out, "v", &mesh.xyz[static_cast<size_t>(v) * 3]);
  const int* c = mesh.corners.data();
  for (int t = 0; t < triangles; ++t, c += 3) {
    double n[3];
    TriNormal(n, &mesh.xyz[static_cast<size_t>(c[0]) * 3], &mesh.xyz[static_cast<size_t>(c[1]) * 3],
              &mesh.xyz[static_cast<size_t>(c[2]) * 3]);
    PutXyz(out, "vn", n);
  }
  // OBJ counts vertices and normals from 1; triangle t has normal t + 1.
  c = mesh.corners.data();
  for (int t = 0; t < triangles; ++t, c += 3) {
    out.Put('f');
    for (int k = 0; k < 3; ++k) {
      out.Put(' ');
      out.Put(c[k] + 1);
      out.Put("//");
      out.Put(t + 1);
    }
    out.End();
  }
  return out.Take();
}
