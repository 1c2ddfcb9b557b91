// OBJ is text, so the writing is the formatting: each line is made in a
// small array by std::to_chars (shortest round-trip form, no locale, no
// stream), and slices of the lines are made on several threads, each into
// its own buffer, joined in order.
#include <algorithm>
#include <charconv>
#include <thread>

#include "render/tri_normal.h"
#include "snap/mesh/mesh_file.h"

namespace {

// The longest line: "v " and three doubles of at most 24 characters each
// with their separators, or "f " and three "a//n" of two ints.
constexpr size_t kLineMax = 3 + 3 * 25 + 1;
// Fewer lines than this are not worth a thread.
constexpr int kSliceMin = 1 << 16;

class Lines {
 public:
  explicit Lines(size_t expected) { bytes_.reserve(expected); }

  void Put(const char* text) {
    while (*text) line_[used_++] = *text++;
  }
  template <typename Number>
  void Put(Number v) {
    used_ = static_cast<size_t>(std::to_chars(line_ + used_, line_ + sizeof line_, v).ptr - line_);
  }
  void Put(char c) { line_[used_++] = c; }
  void End() {
    line_[used_++] = '\n';
    bytes_.insert(bytes_.end(), line_, line_ + used_);
    used_ = 0;
  }
  std::vector<unsigned char>& bytes() { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
  char line_[kLineMax + 16];
  size_t used_ = 0;  // an offset, not a pointer: a Lines may move
};

template <typename Number>
void PutXyz(Lines& out, const char* tag, const Number* p) {
  out.Put(tag);
  for (int k = 0; k < 3; ++k) {
    out.Put(' ');
    out.Put(p[k]);
  }
  out.End();
}

// Appends the lines of items [0, count), each made by put(lines, i), to out.
template <typename Put>
void PutAll(std::vector<unsigned char>& out, int count, size_t typicalLine, Put put) {
  const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  const int slices = std::clamp(count / kSliceMin, 1, threads);
  std::vector<Lines> parts;
  for (int s = 0; s < slices; ++s) parts.emplace_back(typicalLine * static_cast<size_t>(count / slices + 1));
  auto run = [&](int s) {
    const int begin = static_cast<int>(static_cast<long>(count) * s / slices);
    const int end = static_cast<int>(static_cast<long>(count) * (s + 1) / slices);
    for (int i = begin; i < end; ++i) put(parts[static_cast<size_t>(s)], i);
  };
  std::vector<std::thread> workers;
  for (int s = 1; s < slices; ++s) workers.emplace_back(run, s);
  run(0);
  for (std::thread& w : workers) w.join();
  for (Lines& part : parts) out.insert(out.end(), part.bytes().begin(), part.bytes().end());
}

}  // namespace

std::vector<unsigned char> EncodeObj(const SurfaceMesh& mesh) {
  const int vertices = mesh.vertexCount(), triangles = mesh.triangleCount();
  const double* xyz = mesh.xyz.data();
  const int* corners = mesh.corners.data();
  // Typical lengths, so that the buffers seldom grow.
  constexpr size_t kVertexLine = 64, kNormalLine = 40, kFaceLine = 48;
  const char kTitle[] = "# tessellavoraquinth-snap: z = f(x, y, t) at every node\n";
  std::vector<unsigned char> out(kTitle, kTitle + sizeof kTitle - 1);
  out.reserve(static_cast<size_t>(vertices) * kVertexLine +
              static_cast<size_t>(triangles) * (kNormalLine + kFaceLine) + 64);

  PutAll(out, vertices, kVertexLine, [&](Lines& lines, int v) { PutXyz(lines, "v", xyz + 3L * v); });
  // GL keeps a normal in single precision, so the float is the normal the
  // viewer lights by, in half the characters.
  PutAll(out, triangles, kNormalLine, [&](Lines& lines, int t) {
    const int* c = corners + 3L * t;
    double n[3];
    TriNormal(n, xyz + 3L * c[0], xyz + 3L * c[1], xyz + 3L * c[2]);
    const float f[3] = {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
    PutXyz(lines, "vn", f);
  });
  // OBJ counts vertices and normals from 1; triangle t has normal t + 1.
  PutAll(out, triangles, kFaceLine, [&](Lines& lines, int t) {
    const int* c = corners + 3L * t;
    lines.Put('f');
    for (int k = 0; k < 3; ++k) {
      lines.Put(' ');
      lines.Put(c[k] + 1);
      lines.Put("//");
      lines.Put(t + 1);
    }
    lines.End();
  });
  return out;
}
