// Meshes from explicit and parametric lattices: which cells become faces,
// and how several meshes combine.
#include "graph3d/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/mesh_shapes.h"

namespace graph3d {
namespace {

constexpr RgbColor kFront{0, 0, 255};
constexpr RgbColor kBack{255, 128, 0};

TEST(AddSurface, KeepsTheCellsWithFourDefinedCorners) {
  Surface surface({0.0, 3.0, 0.0, 2.0, 3, 2});
  for (std::int32_t j = 0; j <= 2; ++j) {
    for (std::int32_t i = 0; i <= 3; ++i) surface.SetHeight(i, j, i + j);
  }
  surface.SetHeight(1, 1, std::nan(""));  // a corner of four of six cells
  // Added after a point already there.
  Mesh mesh;
  mesh.points.push_back({});
  AddSurface(mesh, surface, kFront, kBack, 7);
  ASSERT_EQ(mesh.faces.size(), 2u);
  // Cells (2, 0) and (2, 1), corners in the painter's order c1 ... c4.
  const std::uint32_t expected[2][4] = {{3, 4, 8, 7}, {7, 8, 12, 11}};
  for (int f = 0; f < 2; ++f) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(mesh.faces[f].corners[k], expected[f][k]);
    }
    EXPECT_EQ(mesh.faces[f].surface, 7);
  }
}

TEST(AddParametric, LeavesOutUndefinedPointsAndMergesPoles) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A cone over 4 x 2 cells: its tip row (v = 0) one point, and the point
  // (u = 2, v = 2) undefined through one coordinate only.
  const Lattice lattice{0.0, 4.0, 0.0, 2.0, 4, 2};
  int batches = 0;
  Mesh mesh;
  AddParametric(
      mesh, lattice,
      [&](const double* u, const double* v, std::size_t count, Point3* out) {
        ++batches;
        for (std::size_t k = 0; k < count; ++k) {
          out[k] = {v[k] * std::cos(u[k]), v[k] * std::sin(u[k]), v[k]};
          if (u[k] == 2.0 && v[k] == 2.0) out[k].y = nan;
        }
      },
      kFront, kBack);
  EXPECT_EQ(batches, 3);  // a row at a time
  // Row 0: four triangles at the tip; row 1: four quads less the two that
  // meet the undefined point.
  int triangles = 0, quads = 0;
  for (const MeshFace& face : mesh.faces) (face.Quad() ? quads : triangles)++;
  EXPECT_EQ(triangles, 4);
  EXPECT_EQ(quads, 2);
  AxesBox box;
  ASSERT_TRUE(mesh.Bounds(box));
  EXPECT_EQ(box.low[2], 0.0);
  EXPECT_EQ(box.high[2], 2.0);
}

TEST(Mesh, AppendedMeshesKeepTheirFacesAndSpanOneBox) {
  Mesh both = persplot::testing::PlaneMesh(1.0, 0.0, 2, kFront, kBack, 0);
  const Mesh second = persplot::testing::PlaneMesh(-1.0, 5.0, 2, kBack, kFront, 1);
  const std::size_t firstPoints = both.points.size();
  both.Append(second);
  ASSERT_EQ(both.faces.size(), 8u);
  for (std::size_t f = 0; f < 4; ++f) {
    const MeshFace& face = both.faces[4 + f];
    EXPECT_EQ(face.surface, 1);
    for (int k = 0; k < 4; ++k) {
      const Point3 p = both.points[face.corners[k]];
      const Point3 q = second.points[second.faces[f].corners[k]];
      EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z);
      EXPECT_GE(face.corners[k], firstPoints);
    }
  }
  AxesBox box;
  ASSERT_TRUE(both.Bounds(box));
  EXPECT_EQ(box.low[2], -1.0);
  EXPECT_EQ(box.high[2], 6.0);
}

}  // namespace
}  // namespace graph3d
