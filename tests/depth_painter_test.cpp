// The depth painter against a ray caster written here: crossing planes,
// a sphere and a torus, from several sides, in both projections.
#include "graph3d/depth_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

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

// Writes the picture where PERSPLOT_TEST_PICTURES names a folder, to look at.
void Keep(const FrameBuffer& picture, const std::string& name) {
  if (const char* folder = std::getenv("PERSPLOT_TEST_PICTURES")) {
    std::string error;
    WritePng(picture, std::string(folder) + "/" + name + ".png", error);
  }
}

bool SameColour(const std::uint8_t* pixel, RgbColor c) {
  return pixel[0] == c.blue && pixel[1] == c.green && pixel[2] == c.red;
}

// Each pixel's line of sight against every triangle of the faces (c1 c2 c3
// and c3 c4 c1), in the eye's frame, the nearest hit giving the pixel its
// face's colour (Moller and Trumbore's test).
FrameBuffer RayCast(const Mesh& mesh,
                    const std::vector<std::optional<RgbColor>>& colours,
                    const View& view) {
  FrameBuffer picture;
  picture.Resize(view.Width(), view.Height());
  std::vector<double> nearest(
      static_cast<std::size_t>(view.Width()) * view.Height(), HUGE_VAL);
  auto hit = [](const Ray& ray, CameraPoint a, CameraPoint b, CameraPoint c,
                double& k) {
    const double e1[3] = {b.cx - a.cx, b.cy - a.cy, b.w - a.w};
    const double e2[3] = {c.cx - a.cx, c.cy - a.cy, c.w - a.w};
    const double d[3] = {ray.direction.cx, ray.direction.cy, ray.direction.w};
    const double p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2],
                         d[0] * e2[1] - d[1] * e2[0]};
    const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    if (det == 0.0) return false;
    const double s[3] = {ray.origin.cx - a.cx, ray.origin.cy - a.cy,
                         ray.origin.w - a.w};
    const double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) / det;
    const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2],
                         s[0] * e1[1] - s[1] * e1[0]};
    const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
    if (u < 0.0 || v < 0.0 || u + v > 1.0) return false;
    k = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
    return k > 0.0;
  };
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    const MeshFace& face = mesh.faces[f];
    const int triangles = face.Quad() ? 2 : 1;
    for (int t = 0; t < triangles; ++t) {
      const std::uint32_t ids[3] = {face.corners[2 * t], face.corners[2 * t + 1],
                                    face.corners[(2 * t + 2) % 4]};
      CameraPoint c[3];
      double left = HUGE_VAL, right = -HUGE_VAL, top = HUGE_VAL,
             bottom = -HUGE_VAL;
      for (int k = 0; k < 3; ++k) {
        c[k] = view.ToCamera(mesh.points[ids[k]]);
        const PicturePoint p = view.ToPicture(c[k]);
        left = std::fmin(left, p.u);
        right = std::fmax(right, p.u);
        top = std::fmin(top, p.v);
        bottom = std::fmax(bottom, p.v);
      }
      const int x0 = std::max(0, static_cast<int>(left) - 1);
      const int x1 = std::min(view.Width() - 1, static_cast<int>(right) + 1);
      const int y0 = std::max(0, static_cast<int>(top) - 1);
      const int y1 = std::min(view.Height() - 1, static_cast<int>(bottom) + 1);
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const Ray ray = view.RayThrough({x + 0.5, y + 0.5});
          double k;
          double& best = nearest[static_cast<std::size_t>(y) * view.Width() + x];
          if (!hit(ray, c[0], c[1], c[2], k) || !(k < best)) continue;
          best = k;
          std::uint8_t* pixel = picture.ScanLine(y) + 3 * x;
          pixel[0] = colours[f]->blue;
          pixel[1] = colours[f]->green;
          pixel[2] = colours[f]->red;
        }
      }
    }
  }
  return picture;
}

FrameBuffer Painted(const Mesh& mesh,
                    const std::vector<std::optional<RgbColor>>& colours,
                    const View& view, unsigned threads = 0) {
  FrameBuffer picture;
  picture.Resize(view.Width(), view.Height());
  DepthPainting painting;
  painting.threads = threads;
  PaintMeshWithDepth(mesh, colours, view, painting, picture);
  return picture;
}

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

int CountOf(const FrameBuffer& picture, RgbColor colour) {
  int count = 0;
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    for (std::int32_t x = 0; x < picture.Width(); ++x) {
      count += SameColour(picture.ScanLine(y) + 3 * x, colour);
    }
  }
  return count;
}

struct Side {
  double alpha;
  double beta;
  Projection projection;
};

const Side kSides[] = {
    {30, 25, Projection::kCentral},  {150, -40, Projection::kCentral},
    {-100, 70, Projection::kCentral}, {60, 10, Projection::kOrthographic},
    {200, -75, Projection::kOrthographic},
};

std::string NameOf(const std::string& shape, const Side& side) {
  return shape + "_" + std::to_string(static_cast<int>(side.alpha)) + "_" +
         std::to_string(static_cast<int>(side.beta)) +
         (side.projection == Projection::kCentral ? "_central" : "_ortho");
}

// A saddle z = x y, whose cells are not flat, through a tilted plane.
Mesh SaddleThroughPlane() {
  Surface saddle({-1.0, 1.0, -1.0, 1.0, 7, 7});
  for (std::int32_t j = 0; j <= 7; ++j) {
    for (std::int32_t i = 0; i <= 7; ++i) {
      saddle.SetHeight(i, j, saddle.Grid().X(i) * saddle.Grid().Y(j));
    }
  }
  Mesh mesh;
  AddSurface(mesh, saddle, kFront, kBack, 0);
  mesh.Append(persplot::testing::PlaneMesh(0.3, 0.05, 5, kBack, kFront, 1));
  return mesh;
}

Mesh CrossingPlanes() {
  Mesh mesh = persplot::testing::PlaneMesh(0.8, 0.0, 9, kFront, kBack, 0);
  mesh.Append(persplot::testing::PlaneMesh(-0.6, 0.1, 11, kBack, kFront, 1));
  return mesh;
}

// Each pixel shows the face the ray caster finds nearest; the two can
// differ only where a pixel's centre lies on a side shared by two faces
// (the span rule gives it to one of them), or where two faces meet at
// that depth within rounding: a few pixels of a picture.
TEST(DepthPainter, ShowsTheFaceARayCasterFindsNearest) {
  const struct {
    std::string name;
    Mesh mesh;
  } shapes[] = {
      {"planes", CrossingPlanes()},
      {"saddle", SaddleThroughPlane()},
      {"sphere", persplot::testing::SphereMesh(1.0, 24, kFront, kBack)},
      {"torus", persplot::testing::TorusMesh(1.0, 0.4, 32, kFront, kBack)},
  };
  for (const auto& shape : shapes) {
    const auto colours = FaceColours(shape.mesh);
    for (const Side& side : kSides) {
      SCOPED_TRACE(NameOf(shape.name, side));
      const View view = MeshView(shape.mesh, side.alpha, side.beta,
                                 side.projection, kSize, kSize);
      const FrameBuffer painted = Painted(shape.mesh, colours, view);
      const FrameBuffer cast = RayCast(shape.mesh, colours, view);
      EXPECT_LE(Differing(painted, cast), 4);
      EXPECT_GT(kSize * kSize - CountOf(painted, {255, 255, 255}),
                kSize * kSize / 10);
      Keep(painted, "depth_" + NameOf(shape.name, side));
    }
  }
}

// Closed surfaces from outside: only their front (outward) side shows,
// the sphere covers what the true sphere covers up to its facets, and the
// torus's hole is empty.
TEST(DepthPainter, ClosedSurfacesShowOnlyTheirOutside) {
  Lighting unlit;  // the base colours as they are
  unlit.ambient = 1.0;
  unlit.ambientFromEye = 0.0;
  const LightSource light = LightSource::FromDirection({0.0, 0.0, 1.0});
  const Mesh sphere = persplot::testing::SphereMesh(1.0, 48, kFront, kBack);
  const Mesh torus = persplot::testing::TorusMesh(1.0, 0.3, 48, kFront, kBack);
  for (const Side& side : kSides) {
    SCOPED_TRACE(NameOf("closed", side));
    {
      const View view =
          MeshView(sphere, side.alpha, side.beta, side.projection, kSize, kSize);
      const FrameBuffer painted =
          Painted(sphere, ShadeMeshFaces(sphere, view, light, unlit), view);
      EXPECT_EQ(CountOf(painted, kBack), 0);
      // The true sphere's outline: a pixel is covered where its ray passes
      // within the radius of the centre. The facets lie inside it by under
      // a pixel, so only pixels on the outline may differ.
      const CameraPoint centre = view.ToCamera({0.0, 0.0, 0.0});
      const double radius = view.Box().Scale().x;  // box units
      int outside = 0, uncovered = 0, outline = 0;
      for (std::int32_t y = 0; y < kSize; ++y) {
        for (std::int32_t x = 0; x < kSize; ++x) {
          const Ray ray = view.RayThrough({x + 0.5, y + 0.5});
          const double d[3] = {ray.direction.cx, ray.direction.cy,
                               ray.direction.w};
          const double o[3] = {ray.origin.cx - centre.cx,
                               ray.origin.cy - centre.cy, ray.origin.w - centre.w};
          const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
          const double od = o[0] * d[0] + o[1] * d[1] + o[2] * d[2];
          const double oo = o[0] * o[0] + o[1] * o[1] + o[2] * o[2];
          // The ray's distance from the centre, in radii.
          const double miss = std::sqrt(std::fmax(oo - od * od / dd, 0.0)) / radius;
          const bool covered =
              !SameColour(painted.ScanLine(y) + 3 * x, {255, 255, 255});
          outline += std::fabs(miss - 1.0) < 0.03;
          if (miss < 0.97) uncovered += !covered;
          if (miss > 1.0) outside += covered;
        }
      }
      EXPECT_EQ(uncovered, 0);
      EXPECT_EQ(outside, 0);
      EXPECT_GT(outline, 0);
    }
    {
      const View view =
          MeshView(torus, side.alpha, side.beta, side.projection, kSize, kSize);
      const FrameBuffer painted =
          Painted(torus, ShadeMeshFaces(torus, view, light, unlit), view);
      EXPECT_EQ(CountOf(painted, kBack), 0);
      EXPECT_GT(CountOf(painted, kFront), kSize * kSize / 20);
      Keep(painted, "outside_" + NameOf("torus", side));
    }
  }
  // From above and from 30 degrees up, the line of sight through the
  // middle passes through the hole.
  for (const double beta : {90.0, 30.0}) {
    const View view = MeshView(torus, 20.0, beta, Projection::kCentral, kSize,
                               kSize);
    const FrameBuffer painted =
        Painted(torus, ShadeMeshFaces(torus, view, light, unlit), view);
    const PicturePoint middle = view.ToPicture(view.ToCamera({0.0, 0.0, 0.0}));
    const int x = static_cast<int>(middle.u), y = static_cast<int>(middle.v);
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        EXPECT_TRUE(SameColour(painted.ScanLine(y + dy) + 3 * (x + dx),
                               {255, 255, 255}))
            << "beta " << beta << " at " << x + dx << ", " << y + dy;
      }
    }
  }
}

TEST(DepthPainter, TheSamePictureOnAnyNumberOfThreads) {
  const Mesh torus = persplot::testing::TorusMesh(1.0, 0.4, 40, kFront, kBack);
  const auto colours = FaceColours(torus);
  const View view = MeshView(torus, 35, 40, Projection::kCentral, 97, 61);
  const FrameBuffer alone = Painted(torus, colours, view, 1);
  for (const unsigned threads : {2u, 3u, 7u}) {
    EXPECT_EQ(Differing(alone, Painted(torus, colours, view, threads)), 0)
        << threads << " threads";
  }
}

TEST(DepthPainter, ACancelledPaintingEnds) {
  const Mesh torus = persplot::testing::TorusMesh(1.0, 0.4, 40, kFront, kBack);
  const View view = MeshView(torus, 35, 40, Projection::kCentral, 60, 60);
  CancelFlag cancel;
  cancel.Cancel();
  DepthPainting painting;
  painting.cancel = &cancel;
  FrameBuffer picture;
  picture.Resize(60, 60);
  EXPECT_THROW(PaintMeshWithDepth(torus, FaceColours(torus), view, painting,
                                  picture),
               EvaluationCancelled);
}

// Edges are drawn on the face's own pixels, along its four sides and not
// along the diagonal.
TEST(DepthPainter, EdgesFollowTheCellsNotTheirDiagonals) {
  const Mesh flat = persplot::testing::PlaneMesh(0.0, 0.0, 2, kFront, kBack, 0);
  const View view = MeshView(flat, 0.0, 90.0, Projection::kOrthographic, 100, 100);
  std::vector<std::optional<RgbColor>> colours(flat.faces.size(), kFront);
  FrameBuffer picture;
  picture.Resize(100, 100);
  DepthPainting painting;
  painting.edges = true;
  painting.edgeColour = {0, 0, 0};
  PaintMeshWithDepth(flat, colours, view, painting, picture);
  Keep(picture, "edges");
  // The lattice line x = 0 and a cell's middle, where its diagonal passes.
  const PicturePoint line = view.ToPicture(view.ToCamera({0.0, -0.5, 0.0}));
  const PicturePoint middle = view.ToPicture(view.ToCamera({0.5, 0.5, 0.0}));
  // A line one pixel wide: one pixel of the column across it.
  int onLine = 0;
  for (int dy = -4; dy <= 4; ++dy) {
    onLine += SameColour(picture.ScanLine(static_cast<int>(line.v) + dy) +
                             3 * static_cast<int>(line.u),
                         {0, 0, 0});
  }
  EXPECT_EQ(onLine, 1);
  EXPECT_TRUE(SameColour(picture.ScanLine(static_cast<int>(middle.v)) +
                             3 * static_cast<int>(middle.u),
                         kFront));
}

}  // namespace
}  // namespace graph3d
