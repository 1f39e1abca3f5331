// Clipping in the modern painter: at the eye's plane, at the picture's
// border, and with coordinates far beyond any pixel range.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "app/modern/modern_picture.h"
#include "app/modern/modern_view.h"
#include "graph3d/clip.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/painter.h"
#include "graph3d/surface_evaluation.h"
#include "tests/support/modern_scene.h"
#include "tests/support/depth_buffer.h"
#include "tests/support/pixels.h"

namespace persplot::testing {
namespace {

using graph3d::FrameBuffer;
using graph3d::Point3;
using graph3d::RgbColor;
using graph3d::test::PixelsOtherThan;

constexpr RgbColor kFace{10, 20, 30};

FrameBuffer PaintInOneColour(const graph3d::Surface& surface,
                             const ModernCamera& camera,
                             const graph3d::PictureWindow& window,
                             std::int32_t width, std::int32_t height) {
  FrameBuffer picture;
  picture.Resize(width, height);  // white
  graph3d::RasterCanvas canvas(picture);
  graph3d::PaintSurface(
      surface, MakeView(camera, window, {width, height}),
      [](const graph3d::CellCorners&) -> std::optional<RgbColor> { return kFace; },
      {}, canvas);
  return picture;
}

// A plane reaching far behind the eye, which stands just above it: every
// pixel whose ray meets the plane within the domain shows it, every other
// one (the sky above the horizon) shows nothing, whatever the triangles
// that cross the eye's plane would project to unclipped.
TEST(ModernClipTest, PlaneThroughTheEyesPlaneIsCutThere) {
  const graph3d::Lattice lattice{-50, 50, -50, 50, 40, 40};
  const graph3d::Surface plane = SurfaceOf("0", lattice);
  const ModernCamera camera = Camera(20, 10, 3);
  const graph3d::PictureWindow window{-2, 2, -2, 1};
  const std::int32_t size = 200;
  const FrameBuffer painted = PaintInOneColour(plane, camera, window, size, size);

  const graph3d::View view = MakeView(camera, window, {size, size});
  const Point3 eye = view.Eye(), e1 = view.Right(), e2 = view.Up();
  const graph3d::test::PixelSet drawnPixels =
      PixelsOtherThan(painted, {255, 255, 255});
  int differing = 0, shown = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The pixel centre on the picture's plane, then the ray through it.
      const double s = window.X1 + (x + 0.5) * (window.X2 - window.X1) / size;
      const double t = window.Y2 - (y + 0.5) * (window.Y2 - window.Y1) / size;
      const Point3 onPlane{s * e1.x + t * e2.x, s * e1.y + t * e2.y,
                           s * e1.z + t * e2.z};
      const double lambda = -eye.z / (onPlane.z - eye.z);
      const double hx = eye.x + lambda * (onPlane.x - eye.x);
      const double hy = eye.y + lambda * (onPlane.y - eye.y);
      const bool hits = lambda > 0 && std::fabs(hx) < 50 && std::fabs(hy) < 50;
      const bool drawn = drawnPixels.count({x, y}) > 0;
      shown += hits ? 1 : 0;
      differing += hits != drawn ? 1 : 0;
    }
  }
  EXPECT_GT(shown, size * size / 4);  // the ground fills the lower part
  EXPECT_LT(shown, size * size);      // and the sky shows above it
  EXPECT_LE(differing, size * size / 200);
}

TEST(ModernClipTest, ExtremeWindowsNeitherFaultNorOverflow) {
  const graph3d::Surface surface =
      SurfaceOf("-4*exp(-x^2-y^2)", {-2, 2, -2, 2, 30, 30});
  const ModernCamera camera = Camera(20, 30, 7);
  const std::int32_t size = 64;

  // 1e-12 wide about a point of the near slope: one cell fills the picture.
  const graph3d::View view = MakeView(camera, {-1, 1, -1, 1}, {size, size});
  double s, t;
  view.PlaneCoordinates(view.ToCamera({1.23, 0.11, -4 * std::exp(-1.23 * 1.23 - 0.11 * 0.11)}),
                        s, t);
  const FrameBuffer tiny = PaintInOneColour(
      surface, camera, {s - 5e-13, s + 5e-13, t - 5e-13, t + 5e-13}, size, size);
  EXPECT_EQ(PixelsOtherThan(tiny, kFace).size(), 0u);

  // 1e300 across: the whole surface within a pixel or two.
  const FrameBuffer huge =
      PaintInOneColour(surface, camera, {-1e300, 1e300, -1e300, 1e300}, size, size);
  EXPECT_LE(PixelsOtherThan(huge, {255, 255, 255}).size(), 4u);

  // Far off to the side: nothing.
  const FrameBuffer aside =
      PaintInOneColour(surface, camera, {1e300, 2e300, -1, 1}, size, size);
  EXPECT_EQ(PixelsOtherThan(aside, {255, 255, 255}).size(), 0u);
}

TEST(ModernClipTest, HugeHeightsAreLeftOutNotFaulted) {
  for (const char* formula : {"x*10^300", "x*10^160", "10^307*sin(5*x)"}) {
    SCOPED_TRACE(formula);
    const graph3d::Surface surface = SurfaceOf(formula, {-2, 2, -2, 2, 20, 20});
    const FrameBuffer picture = PaintModernPicture(
        surface, Camera(20, 30, 7), {-3.5, 3, -4, 2.5}, {100, 100}, {});
    EXPECT_EQ(picture.Width(), 100);
  }
}

TEST(ClipPolygonTest, KeepsWhatIsInsideEveryPlane) {
  const graph3d::View view(20, 30, 7, {-1, 1, -1, 1}, 100, 100);
  using graph3d::CameraPoint;
  struct Case {
    CameraPoint corners[3];
    int count;
  };
  // At depth 7 the window spans -1 ... 1 both ways.
  const Case cases[] = {
      {{{0, 0, 7}, {0.5, 0, 7}, {0, 0.5, 7}}, 3},      // inside
      {{{5, 5, 7}, {6, 5, 7}, {5, 6, 7}}, 0},          // beside
      // Through the eye's plane, and so across the right border too.
      {{{0, 0, 7}, {0, 0, -7}, {0.1, 0, 7}}, 5},
      {{{0, 0, 7}, {3, 0, 7}, {0, 3, 7}}, 4},          // two corners cut off
      {{{-9, -9, 7}, {9, -9, 7}, {0, 30, 7}}, 4},      // the whole window
      {{{0, 0, -1}, {1, 0, -1}, {0, 1, -1}}, 0},       // behind the eye
  };
  for (const Case& c : cases) {
    CameraPoint out[graph3d::kMaxClippedCorners];
    const int count =
        graph3d::ClipPolygon(c.corners, 3, view.ClipPlanes(), 5, out);
    EXPECT_EQ(count, c.count) << c.corners[1].cx;
    for (int k = 0; k < count; ++k) {
      for (int p = 0; p < graph3d::View::kClipPlanes; ++p) {
        EXPECT_GE(view.ClipPlanes()[p].Distance(out[k]), -1e-12);
      }
    }
  }
}

// Found by fuzzing: corners so far apart that rounding bends the clipped
// polygon out of convexity, where one pass added more than one corner and
// the next overran the clipper's buffer.
TEST(ClipPolygonTest, ABentPolygonNeverOverrunsTheCorners) {
  const graph3d::View view(-0x1.6f6f6f6f6f6f6p+880, -0x1.68p+6,
                           0x1.6f6f6f6f6f6f6p+880,
                           {-0x1.d0000d4d4d4d4p+871, -0x1.4d4d4d4d4d4d4p+334,
                            -0x1.4d4d4d4d4d4d4p+334, -0x1.4d4d4d4d4bdecp+334},
                           32, 32);
  const graph3d::CameraPoint corners[3] = {
      {-0x1.4d4d4d4d4d4d4p+334, -0x1.4d4d4d4d4d4d4p+334, -0x1.4d4d4d4d4d4d4p+334},
      {-0x1.4d4d4d4d4d4d4p+334, -0x1.4d4d46d6d6d6dp+334, 1e300},
      {-1e300, -1e300, 0x1.68p+5}};
  graph3d::CameraPoint out[graph3d::kMaxClippedCorners];
  const int count = graph3d::ClipPolygon(corners, 3, view.ClipPlanes(),
                                         graph3d::View::kClipPlanes, out);
  EXPECT_TRUE(count == 0 || (count >= 3 && count <= graph3d::kMaxClippedCorners));
}

}  // namespace
}  // namespace persplot::testing
