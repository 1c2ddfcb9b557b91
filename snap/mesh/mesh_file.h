// The surface's mesh as the bytes of a file, in each of the mesh formats
// (snap/output/output_format.h lists them).
#pragma once

#include <string>
#include <vector>

#include "snap/mesh/surface_mesh.h"

// Wavefront OBJ text: "v x y z" per vertex in the shortest form that reads
// back to the same double, "vn" with the flat normal the viewer lights each
// triangle by (TriNormal, in the single precision GL keeps it in), and
// "f a//n b//n c//n" per triangle.
std::vector<unsigned char> EncodeObj(const SurfaceMesh& mesh);

// Binary little-endian PLY: per vertex double x, y, z and the viewer's ramp
// colour of z as uchar red, green, blue; per face a uchar-counted list of
// int vertex indices.
std::vector<unsigned char> EncodePly(const SurfaceMesh& mesh);

// Binary STL: an 80-byte header, the uint32 facet count, then per facet
// its float normal (TriNormal), its three float corners and a zero uint16.
std::vector<unsigned char> EncodeStl(const SurfaceMesh& mesh);
