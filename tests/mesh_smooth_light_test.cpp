// Smooth light on meshes: the points' normals, shared where a closed
// surface meets itself, and the depth painter lighting each pixel from
// them, against the true sphere lit at each pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "graph3d/depth_painter.h"
#include "graph3d/face_shaders.h"
#include "graph3d/light.h"
#include "graph3d/mesh_normals.h"
#include "graph3d/pixel_light.h"
#include "graph3d/raster/frame_buffer.h"
#include "tests/support/mesh_shapes.h"

namespace graph3d {
namespace {

using persplot::testing::MeshView;

constexpr RgbColor kFront{40, 90, 230};
constexpr RgbColor kBack{240, 150, 30};

double CosineBetween(Point3 a, Point3 b) {
  const double ab = a.x * b.x + a.y * b.y + a.z * b.z;
  return ab / std::sqrt((a.x * a.x + a.y * a.y + a.z * a.z) *
                        (b.x * b.x + b.y * b.y + b.z * b.z));
}

// Every used point's normal against the true one there, in data units
// (box space as data space). A seam or a pole whose points did not share
// their faces' normals is off by half a segment's angle or more.
TEST(MeshPointNormals, FollowTheTrueNormalAcrossSeamsAndPoles) {
  const struct {
    const char* name;
    Mesh mesh;
    Point3 (*truth)(Point3);
  } shapes[] = {
      {"sphere", persplot::testing::SphereMesh(1.0, 24, kFront, kBack),
       [](Point3 p) { return p; }},
      {"torus", persplot::testing::TorusMesh(1.0, 0.4, 24, kFront, kBack),
       [](Point3 p) {
         // From the middle of the tube nearest the point.
         const double r = std::hypot(p.x, p.y);
         return Point3{p.x - p.x / r, p.y - p.y / r, p.z};
       }},
  };
  for (const auto& shape : shapes) {
    const std::vector<Point3> normals = MeshPointNormals(shape.mesh, BoxSpace());
    std::vector<bool> used(shape.mesh.points.size());
    for (const MeshFace& face : shape.mesh.faces) {
      for (int k = 0; k < (face.Quad() ? 4 : 3); ++k) used[face.corners[k]] = true;
    }
    double worst = 1.0;
    for (std::size_t k = 0; k < normals.size(); ++k) {
      if (!used[k]) continue;
      worst = std::min(
          worst, CosineBetween(normals[k], shape.truth(shape.mesh.points[k])));
    }
    // 24 segments: half a segment is 7.5 degrees, cos 0.991.
    EXPECT_GT(worst, 0.998) << shape.name;
  }
}

// The coincident points kept with a whole mesh give the normals found
// without them, in a box that stretches the axes unevenly too; a change to
// the mesh drops them, as they may no longer hold.
TEST(MeshPointNormals, KeptCoincidentPointsGiveTheSameNormals) {
  Mesh torus = persplot::testing::TorusMesh(1.0, 0.4, 24, kFront, kBack);
  AxesBox bounds;
  ASSERT_TRUE(torus.Bounds(bounds));
  bounds.high[2] = 2 * bounds.high[2];
  const BoxSpace stretched =
      BoxSpace::Ratios(bounds, {}, BoxSpace::Centre(bounds));
  const std::vector<Point3> found = MeshPointNormals(torus, stretched);
  KeepCoincidentPoints(torus);
  ASSERT_TRUE(torus.coincident);
  // The seams: 24 points where the tube closes and 24 where the ring does.
  EXPECT_EQ(torus.coincident->groupEnds.size(), 47u);
  const std::vector<Point3> kept = MeshPointNormals(torus, stretched);
  ASSERT_EQ(found.size(), kept.size());
  for (std::size_t k = 0; k < found.size(); ++k) {
    EXPECT_EQ(found[k].x, kept[k].x) << k;
    EXPECT_EQ(found[k].y, kept[k].y) << k;
    EXPECT_EQ(found[k].z, kept[k].z) << k;
  }
  torus.Append(persplot::testing::SphereMesh(1.0, 4, kFront, kBack));
  EXPECT_FALSE(torus.coincident);
}

// Two triangles meeting at a point that both have (two points at one
// place), either turned the same way or not, of one surface or two.
TEST(MeshPointNormals, ShareOnlyWithFacesTurnedAlikeOfTheSameSurface) {
  const struct {
    const char* name;
    bool secondTurned;        // its normal down rather than up
    std::int32_t secondSurface;
    double expectedZ;         // of the first triangle's corner at the origin
  } cases[] = {
      {"alike", false, 0, 2.0},
      {"turned (a Mobius strip's seam)", true, 0, 1.0},
      {"another surface", false, 1, 1.0},
  };
  for (const auto& c : cases) {
    Mesh mesh;
    // (0,0,0) (0,1,0) (1,0,0): normal (c - b) x (a - b) = +z, length 1;
    // the second at the same origin, to the other side.
    mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                   {0, 0, 0}, {-1, 0, 0}, {0, -1, 0}};
    MeshFace first;
    first.corners[0] = 0;
    first.corners[1] = 1;
    first.corners[2] = 2;
    MeshFace second;
    second.corners[0] = 3;
    second.corners[1] = c.secondTurned ? 5u : 4u;
    second.corners[2] = c.secondTurned ? 4u : 5u;
    second.surface = c.secondSurface;
    mesh.faces = {first, second};
    const std::vector<Point3> normals = MeshPointNormals(mesh, BoxSpace());
    EXPECT_DOUBLE_EQ(normals[0].z, c.expectedZ) << c.name;
    EXPECT_DOUBLE_EQ(normals[0].x, 0.0) << c.name;
    EXPECT_DOUBLE_EQ(normals[3].z, c.secondTurned ? -1.0 : c.expectedZ)
        << c.name;
  }
}

struct SmoothScene {
  Mesh mesh;
  View view;
  Lighting lighting;
  LightSource source;
  std::vector<Point3> normals;
  PixelLight light;
  MeshLight meshLight;

  SmoothScene(Mesh shape, double alpha, double beta, Projection projection,
              std::int32_t size)
      : mesh(std::move(shape)),
        view(MeshView(mesh, alpha, beta, projection, size, size)),
        source(LightSource::FromDirection({0.3, -0.5, 0.8})),
        normals(MeshPointNormals(mesh, view.Box())),
        light(lighting, source, view.Eye()) {
    meshLight.normals = normals;
    meshLight.light = &light;
  }

  FrameBuffer Paint(bool smooth, unsigned threads = 0) const {
    FrameBuffer picture;
    picture.Resize(view.Width(), view.Height());
    DepthPainting painting;
    painting.threads = threads;
    painting.smooth = smooth ? &meshLight : nullptr;
    PaintMeshWithDepth(mesh, ShadeMeshFaces(mesh, view, source, lighting),
                       view, painting, picture);
    return picture;
  }
};

bool IsWhite(const std::uint8_t* pixel) {
  return pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
}

// The true sphere (radius 1 about the origin, which MeshView puts in the
// middle of its box) lit at each pixel's hit, from the same light and eye;
// pixels near the outline are left out, where facets and sphere part.
struct SphereComparison {
  double meanDifference = 0.0;  // in the channel that differs most
  int farOff = 0;  // pixels more than 8 off in a channel
  int compared = 0;
};

SphereComparison AgainstTrueSphere(const SmoothScene& scene,
                                   const FrameBuffer& picture) {
  const View& view = scene.view;
  const CameraPoint centre = view.ToCamera({0.0, 0.0, 0.0});
  const double radius = view.Box().Scale().x;  // box units
  const Point3 eye = view.Eye();
  SphereComparison result;
  double sum = 0.0;
  for (std::int32_t y = 0; y < view.Height(); ++y) {
    for (std::int32_t x = 0; x < view.Width(); ++x) {
      const Ray ray = view.RayThrough({x + 0.5, y + 0.5});
      const double d[3] = {ray.direction.cx, ray.direction.cy, ray.direction.w};
      const double o[3] = {ray.origin.cx - centre.cx, ray.origin.cy - centre.cy,
                           ray.origin.w - centre.w};
      const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
      const double od = o[0] * d[0] + o[1] * d[1] + o[2] * d[2];
      const double oo = o[0] * o[0] + o[1] * o[1] + o[2] * o[2];
      const double miss = std::sqrt(std::fmax(oo - od * od / dd, 0.0)) / radius;
      if (miss > 0.9) continue;
      // The nearer hit, in the eye's frame, then in box space.
      const double k = (-od - std::sqrt(od * od - dd * (oo - radius * radius))) / dd;
      const double cx = ray.origin.cx + k * d[0];
      const double cy = ray.origin.cy + k * d[1];
      const double w = ray.origin.w + k * d[2];
      const Point3 e1 = view.Right(), e2 = view.Up(), n = view.Normal();
      const Point3 hit{eye.x + e1.x * cx + e2.x * cy - n.x * w,
                       eye.y + e1.y * cx + e2.y * cy - n.y * w,
                       eye.z + e1.z * cx + e2.z * cy - n.z * w};
      const Point3 middle = view.Box().ToBox({0.0, 0.0, 0.0});
      // Seen from infinitely far, every point is seen along the view's axis.
      const Point3 toEye = view.Orthographic()
                               ? n
                               : Point3{eye.x - hit.x, eye.y - hit.y, eye.z - hit.z};
      const float attributes[kTwoColourAttributes] = {
          static_cast<float>(hit.x - middle.x), static_cast<float>(hit.y - middle.y),
          static_cast<float>(hit.z - middle.z), static_cast<float>(toEye.x),
          static_cast<float>(toEye.y),          static_cast<float>(toEye.z)};
      const RgbColor expected =
          face_shaders::Lit(scene.light, 1.0f, kFront, attributes);
      const std::uint8_t* pixel = picture.ScanLine(y) + 3 * x;
      const int difference = std::max(
          {std::abs(pixel[2] - expected.red), std::abs(pixel[1] - expected.green),
           std::abs(pixel[0] - expected.blue)});
      sum += difference;
      result.farOff += difference > 8;
      ++result.compared;
    }
  }
  result.meanDifference = result.compared > 0 ? sum / result.compared : 0.0;
  return result;
}

TEST(DepthPainterSmoothLight, LightsTheSphereAsTheTrueSphereIsLit) {
  const struct {
    double alpha, beta;
    Projection projection;
  } sides[] = {{30, 25, Projection::kCentral},
               {200, -60, Projection::kCentral},
               {60, 10, Projection::kOrthographic}};
  for (const auto& side : sides) {
    SCOPED_TRACE(std::to_string(side.alpha) + "/" + std::to_string(side.beta));
    const SmoothScene scene(persplot::testing::SphereMesh(1.0, 48, kFront, kBack),
                            side.alpha, side.beta, side.projection, 160);
    const FrameBuffer smooth = scene.Paint(true);
    const FrameBuffer flat = scene.Paint(false);
    const SphereComparison lit = AgainstTrueSphere(scene, smooth);
    const SphereComparison faceted = AgainstTrueSphere(scene, flat);
    ASSERT_GT(lit.compared, 3000);
    EXPECT_LT(lit.meanDifference, 1.0);
    // A highlight seen at a grazing angle may glint a pixel or two early.
    EXPECT_LE(lit.farOff, lit.compared / 1000);
    // The same picture in flat light is visibly off: what the test tells.
    EXPECT_GT(faceted.meanDifference, 4.0 * lit.meanDifference);
    // Smooth light colours exactly the pixels flat light does.
    for (std::int32_t y = 0; y < smooth.Height(); ++y) {
      for (std::int32_t x = 0; x < smooth.Width(); ++x) {
        ASSERT_EQ(IsWhite(smooth.ScanLine(y) + 3 * x),
                  IsWhite(flat.ScanLine(y) + 3 * x))
            << x << ", " << y;
      }
    }
  }
}

TEST(DepthPainterSmoothLight, TheSamePictureOnAnyNumberOfThreads) {
  const SmoothScene scene(persplot::testing::TorusMesh(1.0, 0.4, 40, kFront, kBack),
                          35, 30, Projection::kCentral, 200);
  const FrameBuffer one = scene.Paint(true, 1);
  const FrameBuffer three = scene.Paint(true, 3);
  for (std::int32_t y = 0; y < one.Height(); ++y) {
    ASSERT_TRUE(std::equal(one.ScanLine(y), one.ScanLine(y) + 3 * one.Width(),
                           three.ScanLine(y)))
        << "row " << y;
  }
}

}  // namespace
}  // namespace graph3d
