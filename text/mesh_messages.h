// The picture command's texts about meshes: its mesh outputs, --nodes and
// --solid. Standard error lines come after "tessellavoraquinth-snap: ".
#pragma once

namespace msg {

// printf formats: the file's name, the nodes without a value, all nodes,
// the triangles left out.
inline constexpr char kMeshSkippedFormat[] =
    "%s: nodes without a finite value: %d of %d, left out with the triangles that touch them: %d";
inline constexpr char kMeshErrNodesFormat[] =
    "--nodes wants an odd whole number from 3 to %d (the mesh has as many cells on each side "
    "of the centre), not \"%s\"";
// The option, the mesh endings (from the format table).
inline constexpr char kMeshErrMeshOnlyFormat[] = "%s is for a mesh file: it wants an OUTPUT ending in %s";
// The file's name, the nodes without a value.
inline constexpr char kMeshErrSolidNotFiniteFormat[] =
    "%s: nodes without a finite value: %d, so --solid cannot close the surface";
// The file's name, the lowest value, the base.
inline constexpr char kMeshErrSolidBelowFormat[] =
    "%s: the surface goes down to %s, not above the base %s of --solid";
inline constexpr char kMeshErrCannotTake[] = "the model's surface cannot be read";

}  // namespace msg
