// The surface's mesh as a file, in each of the mesh formats
// (snap/output/output_format.h lists them), streamed: the bytes leave in
// pieces of bounded size as they are made, never as one whole file.
#pragma once

#include <cstddef>
#include <functional>

#include "snap/mesh/surface_mesh.h"

// Takes the file's next bytes; false stops the writing.
using MeshByteWriter = std::function<bool(const unsigned char* bytes, std::size_t size)>;

// Wavefront OBJ text: "v x y z" per vertex in the shortest form that reads
// back to the same double, "vn" with the flat normal the viewer lights each
// triangle by (TriNormal, in the single precision GL keeps it in), and
// "f a//n b//n c//n" per triangle. Made on several threads.
bool WriteObj(const SurfaceMesh& mesh, const MeshByteWriter& write);

// Binary little-endian PLY: per vertex double x, y, z and the viewer's ramp
// colour of z as uchar red, green, blue; per face a uchar-counted list of
// int vertex indices.
bool WritePly(const SurfaceMesh& mesh, const MeshByteWriter& write);

// Binary STL: an 80-byte header, the uint32 facet count, then per facet
// its float normal (TriNormal), its three float corners and a zero uint16.
// Every coordinate must be finite as a float (TakeSurfaceMesh's
// singlePrecision).
bool WriteStl(const SurfaceMesh& mesh, const MeshByteWriter& write);
