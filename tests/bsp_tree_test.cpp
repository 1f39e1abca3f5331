// The BSP tree's order: its polygons filled one over the other, far to near,
// with no depth test, give the depth painter's picture.
#include "graph3d/bsp_tree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graph3d/depth_painter.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/image_file.h"
#include "tests/support/mesh_shapes.h"

namespace graph3d {
namespace {

using persplot::testing::FaceColours;
using persplot::testing::MeshView;

constexpr RgbColor kFront{40, 90, 230};
constexpr RgbColor kBack{240, 150, 30};
constexpr std::int32_t kSize = 160;

int Differing(const FrameBuffer& a, const FrameBuffer& b) {
  int count = 0;
  for (std::int32_t y = 0; y < a.Height(); ++y) {
    for (std::int32_t x = 0; x < a.Width() * 3; x += 3) {
      const std::uint8_t* p = a.ScanLine(y) + x;
      const std::uint8_t* q = b.ScanLine(y) + x;
      count += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
    }
  }
  return count;
}

Mesh TwoCrossingTori() {
  Mesh mesh = persplot::testing::TorusMesh(1.0, 0.35, 24, kFront, kBack);
  Mesh other = persplot::testing::TorusMesh(1.0, 0.35, 24, kBack, kFront);
  // The second stood upright through the first's tube, as two chain links.
  for (Point3& p : other.points) p = {p.x + 1.0, p.z, p.y};
  mesh.Append(other);
  return mesh;
}

// The polygons are pieces of the faces; where a piece's side crosses a
// pixel centre exactly the plain fill and the depth painter's span rule
// may give the pixel to different faces. A handful of such pixels in a
// picture; an order wrong anywhere would differ over whole faces.
TEST(BspTree, FilledInItsOrderItMatchesTheDepthPainter) {
  const struct {
    std::string name;
    Mesh mesh;
  } shapes[] = {
      {"planes", [] {
         Mesh m = persplot::testing::PlaneMesh(0.8, 0.0, 9, kFront, kBack, 0);
         m.Append(persplot::testing::PlaneMesh(-0.6, 0.1, 11, kBack, kFront, 1));
         return m;
       }()},
      {"torus", persplot::testing::TorusMesh(1.0, 0.4, 32, kFront, kBack)},
      {"links", TwoCrossingTori()},
  };
  const struct {
    double alpha, beta;
    Projection projection;
  } sides[] = {{30, 25, Projection::kCentral},
               {150, -40, Projection::kCentral},
               {-100, 70, Projection::kOrthographic},
               {250, 5, Projection::kOrthographic}};
  for (const auto& shape : shapes) {
    const auto colours = FaceColours(shape.mesh);
    const View first = MeshView(shape.mesh, 0, 0, Projection::kCentral, 1, 1);
    const BspTree tree(shape.mesh, first.Box());
    const BspStatistics& stats = tree.Statistics();
    EXPECT_EQ(stats.faces, shape.mesh.faces.size());
    EXPECT_GE(stats.polygons, stats.faces);
    if (shape.name != "torus") {
      EXPECT_GT(stats.splits, 0u) << shape.name;
    }
    for (const auto& side : sides) {
      const std::string name = shape.name + "_" +
                               std::to_string(static_cast<int>(side.alpha));
      SCOPED_TRACE(name);
      const View view = MeshView(shape.mesh, side.alpha, side.beta,
                                 side.projection, kSize, kSize);
      FrameBuffer depth, ordered;
      depth.Resize(kSize, kSize);
      ordered.Resize(kSize, kSize);
      PaintMeshWithDepth(shape.mesh, colours, view, {}, depth);
      RasterCanvas canvas(ordered);
      PaintBspTree(tree, colours, view, canvas);
      EXPECT_LE(Differing(depth, ordered), 4);
      if (const char* folder = std::getenv("PERSPLOT_TEST_PICTURES")) {
        std::string error;
        WritePng(ordered, std::string(folder) + "/bsp_" + name + ".png", error);
      }
    }
  }
}

TEST(BspTree, ACancelledBuildingEnds) {
  const Mesh torus = persplot::testing::TorusMesh(1.0, 0.4, 40, kFront, kBack);
  CancelFlag cancel;
  cancel.Cancel();
  EXPECT_THROW(BspTree(torus, BoxSpace(), &cancel), EvaluationCancelled);
}

TEST(BspTree, AnEmptyMeshDrawsNothing) {
  const Mesh empty;
  const BspTree tree(empty, BoxSpace());
  int visited = 0;
  const View view(0.0, 30.0, 5.0, {-1, 1, -1, 1}, 10, 10);
  tree.WalkBackToFront(view, [&](const Point3*, int, std::uint32_t) { ++visited; });
  EXPECT_EQ(visited, 0);
  EXPECT_EQ(tree.Statistics().polygons, 0u);
}

}  // namespace
}  // namespace graph3d
