// The picture command's texts about meshes: its mesh outputs, --nodes and
// --solid. Standard error lines come after "tessellavoraquinth-snap: ".
#pragma once

namespace msg {

// printf formats: the file's name, the nodes without a value, all nodes,
// the triangles left out.
inline constexpr char kMeshSkippedFormat[] =
    "%s: nodes without a finite value: %d of %d, left out with the triangles that touch them: %d";
// kMeshSkippedFormat for STL when values are beyond what its 32-bit floats hold.
inline constexpr char kMeshSkippedSingleFormat[] =
    "%s: nodes without a value STL's 32-bit floats hold (not finite, or beyond 3.4e38): %d of %d, "
    "left out with the triangles that touch them: %d";
inline constexpr char kMeshErrNodesFormat[] =
    "--nodes wants an odd whole number from 3 to %d (the mesh has as many cells on each side "
    "of the centre), not \"%s\"";
// The option, the mesh endings (from the format table).
inline constexpr char kMeshErrMeshOnlyFormat[] = "%s is for a mesh file: it wants an OUTPUT ending in %s";
// The file's name, the nodes without a value.
inline constexpr char kMeshErrSolidNotFiniteFormat[] =
    "%s: nodes without a finite value: %d, so --solid cannot close the surface";
// kMeshErrSolidNotFiniteFormat for STL when values are beyond its floats.
inline constexpr char kMeshErrSolidNotSingleFormat[] =
    "%s: nodes without a value STL's 32-bit floats hold: %d, so --solid cannot close the surface";
// The file's name, the base.
inline constexpr char kMeshErrSolidBaseSingleFormat[] =
    "%s: the base %s of --solid is beyond what STL's 32-bit floats hold (3.4e38)";
// The file's name, the lowest value, the base (as the file keeps them).
inline constexpr char kMeshErrSolidBelowFormat[] =
    "%s: the surface goes down to %s, not above the base %s of --solid";
// The file's name: --xrange, --yrange or --scale took a coordinate there.
inline constexpr char kMeshErrPlacedSingleFormat[] =
    "%s: --xrange, --yrange or --scale take coordinates beyond what STL's 32-bit floats hold (3.4e38)";
inline constexpr char kMeshErrCannotTake[] = "the model's surface cannot be read";

}  // namespace msg
