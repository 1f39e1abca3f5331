// Shapes and views for the tests of meshes, the depth painter and the BSP
// tree: closed and crossing surfaces.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "graph3d/mesh.h"
#include "graph3d/view.h"

namespace persplot::testing {

// A torus about the z axis through the origin: tube radius r, its middle
// at radius R; u goes round the axis, v round the tube, 0 ... 2 pi each.
graph3d::Mesh TorusMesh(double bigR, double smallR, std::int32_t segments,
                        graph3d::RgbColor front, graph3d::RgbColor back);

// A sphere of radius r about the origin, u round the z axis (0 ... 2 pi),
// v from the south pole to the north (0 ... pi); its normals point out.
graph3d::Mesh SphereMesh(double r, std::int32_t segments,
                         graph3d::RgbColor front, graph3d::RgbColor back);

// z = slope * x + lift over -1 ... 1 each way, as an explicit surface.
graph3d::Mesh PlaneMesh(double slope, double lift, std::int32_t segments,
                        graph3d::RgbColor front, graph3d::RgbColor back,
                        std::int32_t surfaceIndex);

// The view of the mesh's box (its own proportions, its centre the target)
// from the given angles at `distance` half-diagonals, `width` x `height`
// pixels, the window a little larger than the box seen from anywhere.
graph3d::View MeshView(const graph3d::Mesh& mesh, double alpha, double beta,
                       graph3d::Projection projection, std::int32_t width,
                       std::int32_t height, double distance = 3.0);

// A colour of its own for face f (never white).
graph3d::RgbColor FaceColour(std::uint32_t face);
std::vector<std::optional<graph3d::RgbColor>> FaceColours(
    const graph3d::Mesh& mesh);

}  // namespace persplot::testing
