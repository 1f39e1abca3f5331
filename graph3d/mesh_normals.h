// Normals at a mesh's points, for smooth light across its faces.
#pragma once

#include <vector>

#include "graph3d/box_space.h"
#include "graph3d/mesh.h"
#include "graph3d/types.h"

namespace graph3d {

// Each point's normal in box space (where the light is worked out): the
// normals of the face triangles about it, each as long as twice its area,
// added up, so that a large face counts for more than a sliver. Points of
// one surface that coincide (a torus's seam, a sphere's pole) share their
// sums, where their faces turn the same way: a Möbius strip's seam, where
// they turn opposite ways, keeps a side each. A point no face uses, or
// whose faces' normals cancel, has none (0, 0, 0). Of any length.
// The mesh's coincident points as it keeps them, else found here.
std::vector<Point3> MeshPointNormals(const Mesh& mesh, const BoxSpace& box);

// The points the mesh's faces use that coincide, on one surface, but for
// rounding: their places rounded to a grid of about 2^-30 of the mesh's
// size along each axis, then sorted.
CoincidentPoints FindCoincidentPoints(const Mesh& mesh);
// Finds them and keeps them with the mesh, once it is whole.
void KeepCoincidentPoints(Mesh& mesh);

}  // namespace graph3d
