/*
 * Builds test meshes and a view that frames them. The torus and sphere are sampled from parametric
 * formulas over a lattice of angles, the plane from heights on a square grid. MeshView derives its
 * picture window from the mesh's bounds, and the face colours encode a face's index so that a
 * pixel can be traced back to it.
 */
#include "tests/support/mesh_shapes.h"

#include <cmath>
#include <numbers>

#include "graph3d/surface.h"

namespace persplot::testing {

using graph3d::Lattice;
using graph3d::Point3;

// At u = 0, v = 0 the point is (bigR + smallR, 0, 0), on the outer rim; at v = pi it is bigR -
// smallR from the axis. With bigR above smallR, P_u x P_v points out of the tube.
graph3d::Mesh TorusMesh(double bigR, double smallR, std::int32_t segments,
                        graph3d::RgbColor front, graph3d::RgbColor back) {
  const double turn = 2 * std::numbers::pi;
  const Lattice lattice{0.0, turn, 0.0, turn, segments, segments};
  graph3d::Mesh mesh;
  graph3d::AddParametric(
      mesh, lattice,
      [=](const double* u, const double* v, std::size_t count, Point3* out) {
        for (std::size_t k = 0; k < count; ++k) {
          const double ring = bigR + smallR * std::cos(v[k]);
          out[k] = {ring * std::cos(u[k]), ring * std::sin(u[k]),
                    smallR * std::sin(v[k])};
        }
      },
      front, back);
  return mesh;
}

// v = 0 gives (0, 0, -r). At both poles the ring's radius shrinks to about zero, so the lattice
// points for different u practically coincide there.
graph3d::Mesh SphereMesh(double r, std::int32_t segments,
                         graph3d::RgbColor front, graph3d::RgbColor back) {
  const Lattice lattice{0.0, 2 * std::numbers::pi, 0.0, std::numbers::pi,
                        segments, segments};
  graph3d::Mesh mesh;
  graph3d::AddParametric(
      mesh, lattice,
      [=](const double* u, const double* v, std::size_t count, Point3* out) {
        for (std::size_t k = 0; k < count; ++k) {
          // From the south pole up, so that P_u x P_v points out.
          const double across = r * std::sin(v[k]);
          out[k] = {across * std::cos(u[k]), across * std::sin(u[k]),
                    -r * std::cos(v[k])};
        }
      },
      front, back);
  return mesh;
}

graph3d::Mesh PlaneMesh(double slope, double lift, std::int32_t segments,
                        graph3d::RgbColor front, graph3d::RgbColor back,
                        std::int32_t surfaceIndex) {
  graph3d::Surface surface({-1.0, 1.0, -1.0, 1.0, segments, segments});
  // Nodes run from 0 to segments inclusive, one more than there are cells each way.
  for (std::int32_t j = 0; j <= segments; ++j) {
    for (std::int32_t i = 0; i <= segments; ++i) {
      surface.SetHeight(i, j, slope * surface.Grid().X(i) + lift);
    }
  }
  graph3d::Mesh mesh;
  graph3d::AddSurface(mesh, surface, front, back, surfaceIndex);
  return mesh;
}

graph3d::View MeshView(const graph3d::Mesh& mesh, double alpha, double beta,
                       graph3d::Projection projection, std::int32_t width,
                       std::int32_t height, double distance) {
  graph3d::AxesBox box;
  mesh.Bounds(box);
  // The shape's own proportions (a flat one a little thick).
  const double dx = box.high[0] - box.low[0], dy = box.high[1] - box.low[1];
  // A level plane has no height, so it gets 1 percent of its longer side: 0.02 for a plane 2 wide.
  const double dz = std::fmax(box.high[2] - box.low[2],
                              0.01 * std::fmax(dx, dy));
  const graph3d::BoxSpace space = graph3d::BoxSpace::Ratios(
      box, {dx, dy, dz}, graph3d::BoxSpace::Centre(box));
  // The box lies within the sphere of radius 1 about its centre, which
  // the eye sees within distance / sqrt(distance^2 - 1) of the middle.
  const double reach =
      projection == graph3d::Projection::kCentral
          ? 1.05 * distance / std::sqrt(distance * distance - 1.0)
          : 1.05;
  // Widening the window by the picture's aspect keeps the scale equal both ways: 400 x 200 pixels
  // give a window twice as wide as high.
  const double aspect = static_cast<double>(width) / height;
  const graph3d::PictureWindow window{-reach * aspect, reach * aspect, -reach,
                                      reach};
  return graph3d::View(space, {alpha, beta, distance, projection},
                       graph3d::PictureMapping::Stretched(window, width, height),
                       width, height);
}

// The index is spread over 22 bits: 8 in red, 8 in green, 6 in blue. Face 258 becomes red 2, green
// 1, blue 64. The bit set in blue holds it between 64 and 127, so no face is black or white;
// indices repeat from 4194304 on.
graph3d::RgbColor FaceColour(std::uint32_t face) {
  return {static_cast<std::uint8_t>(face & 0xffu),
          static_cast<std::uint8_t>((face >> 8) & 0xffu),
          static_cast<std::uint8_t>(((face >> 16) & 0x3fu) | 0x40u)};
}

// Entry f belongs to mesh.faces[f], and none is left empty.
std::vector<std::optional<graph3d::RgbColor>> FaceColours(
    const graph3d::Mesh& mesh) {
  std::vector<std::optional<graph3d::RgbColor>> colours(mesh.faces.size());
  for (std::uint32_t f = 0; f < colours.size(); ++f) colours[f] = FaceColour(f);
  return colours;
}

}  // namespace persplot::testing
