// OBJ is text, so the writing is the formatting: each line is made in
// place by std::to_chars (shortest round-trip form, no locale, no stream),
// a chunk of lines at a time on several threads (snap/ordered_chunks.h).
#include <charconv>

#include "render/tri_normal.h"
#include "snap/mesh/mesh_file.h"
#include "snap/mesh/ordered_chunks.h"

namespace {

// The longest line: "vn " or "v " and three doubles of at most 24
// characters each with their separators, or "f " and three "a//n" of two
// ints of at most 11 characters.
constexpr std::size_t kLineMax = 3 + 3 * 25 + 1;
// Lines a chunk: about a megabyte, enough that handing chunks over costs
// nothing beside their making.
constexpr int kChunkLines = 1 << 14;

class Line {
 public:
  explicit Line(char* at) : at_(at) {}
  void Put(const char* text) {
    while (*text) *at_++ = *text++;
  }
  void Put(char c) { *at_++ = c; }
  template <typename Number>
  void Put(Number v) {
    at_ = std::to_chars(at_, at_ + 25, v).ptr;
  }
  char* at() const { return at_; }

 private:
  char* at_;
};

template <typename Number>
char* PutXyz(char* at, const char* tag, const Number* p) {
  Line line(at);
  line.Put(tag);
  for (int k = 0; k < 3; ++k) {
    line.Put(' ');
    line.Put(p[k]);
  }
  line.Put('\n');
  return line.at();
}

// The file's three runs of lines, vertices, normals and faces, cut into
// chunks: chunk k is lines [first, first + count) of one run.
struct Runs {
  int vertices, triangles;
  int vertexChunks, triangleChunks;

  Runs(int v, int t)
      : vertices(v), triangles(t), vertexChunks((v + kChunkLines - 1) / kChunkLines),
        triangleChunks((t + kChunkLines - 1) / kChunkLines) {}
  int chunks() const { return vertexChunks + 2 * triangleChunks; }
};

}  // namespace

bool WriteObj(const SurfaceMesh& mesh, const MeshByteWriter& write) {
  const Runs runs(mesh.vertexCount(), mesh.triangleCount());
  const double* xyz = mesh.xyz.data();
  const int* corners = mesh.corners.data();
  static const char kTitle[] = "# tessellavoraquinth-snap: z = f(x, y, t) at every node\n";
  if (!write(reinterpret_cast<const unsigned char*>(kTitle), sizeof kTitle - 1)) return false;

  const ChunkMaker make = [&](int k, std::vector<unsigned char>& buffer) {
    // Which run, and the chunk's first item within it.
    int run = 0, chunk = k;
    if (chunk >= runs.vertexChunks) {
      chunk -= runs.vertexChunks;
      run = 1 + chunk / runs.triangleChunks;
      chunk %= runs.triangleChunks;
    }
    const int items = run == 0 ? runs.vertices : runs.triangles;
    const int first = chunk * kChunkLines;
    const int end = first + kChunkLines < items ? first + kChunkLines : items;
    buffer.resize(static_cast<std::size_t>(end - first) * kLineMax);
    char* const begin = reinterpret_cast<char*>(buffer.data());
    char* at = begin;
    for (int i = first; i < end; ++i) {
      if (run == 0) {
        at = PutXyz(at, "v", xyz + 3L * i);
        continue;
      }
      const int* c = corners + 3L * i;
      if (run == 1) {
        // GL keeps a normal in single precision, so the float is the normal
        // the viewer lights by, in half the characters.
        double n[3];
        TriNormal(n, xyz + 3L * c[0], xyz + 3L * c[1], xyz + 3L * c[2]);
        const float f[3] = {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
        at = PutXyz(at, "vn", f);
        continue;
      }
      // OBJ counts vertices and normals from 1; triangle t has normal t + 1.
      Line line(at);
      line.Put('f');
      for (int j = 0; j < 3; ++j) {
        line.Put(' ');
        line.Put(c[j] + 1);
        line.Put("//");
        line.Put(i + 1);
      }
      line.Put('\n');
      at = line.at();
    }
    buffer.resize(static_cast<std::size_t>(at - begin));
  };
  return WriteChunksInOrder(runs.chunks(), make, write);
}
