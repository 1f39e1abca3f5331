#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "graph3d/draw3d.h"
#include "graph3d/fault.h"
#include "graph3d/geometry/camera.h"
#include "graph3d/geometry/projection.h"
#include "graph3d/draw3d_face.h"
#include "graph3d/draw3d_image.h"
#include "graph3d/raster/line.h"
#include "graph3d/raster/triangle.h"
#include "tests/support/pixels.h"
#include "tests/support/view_setup.h"

namespace graph3d {
namespace {

using test::SetupCameraAt;
using test::SetWindowTo;
using test::BytesAt;
using test::NonBackgroundPixels;
using test::PixelBytes;
using test::PixelSet;
using test::SamePixels;

// A camera set by hand: the eye on +z above the plane z = 0, the plane's axes
// along world x and y, and pixel = (2 s + 100, 300 - 2 t). A point of the
// plane thus lands at (2 x + 100, 300 - 2 y); a point at z = -10 is projected
// to half its x and y first and lands at (x + 100, 300 - y).
class FaceDrawingTest : public testing::Test {
 protected:
  FaceDrawingTest() {
    SetupImage(draw_, 500, 500);
    SetupImage(expected_, 500, 500);
    draw_.Eye = {0, 0, 10};
    draw_.PlaneNormal = {0, 0, 1};
    draw_.PlaneBasis = {{{1, 0}, {0, 1}, {0, 0}}};
    draw_.ScaleX = 2;
    draw_.OffsetX = 100;
    draw_.ScaleY = 2;
    draw_.OffsetY = 300;
  }

  TDraw3D draw_;
  TDraw3D expected_;  // drawn directly in pixels
};

struct FaceCase {
  std::array<Point3, 3> corners;
  std::array<PixelPoint, 3> pixels;
};

const std::vector<FaceCase>& FaceCases() {
  static const std::vector<FaceCase> cases = {
      {{{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}},
       {{{100, 300}, {120, 300}, {100, 280}}}},
      {{{{0, 0, -10}, {40, 0, -10}, {0, -40, -10}}},
       {{{100, 300}, {140, 300}, {100, 340}}}},
      {{{{20, 20, 0}, {60, -20, -10}, {-30, 0, -10}}},
       {{{140, 260}, {160, 320}, {70, 300}}}},
      // Mapped values of exactly n + 0.5 go to the even neighbour.
      {{{{0.25, 0.25, 0}, {10.75, 0.25, 0}, {0.25, -9.75, 0}}},
       {{{100, 300}, {122, 300}, {100, 320}}}},
      {{{{199.5, 0, 0}, {150, 149.5, 0}, {199.5, 149.5, 0}}},
       {{{499, 300}, {400, 1}, {499, 1}}}},
  };
  return cases;
}

TEST_F(FaceDrawingTest, FaceFillsTheTriangleOfItsProjectedCorners) {
  for (const FaceCase& c : FaceCases()) {
    SetupImage(draw_, 500, 500);
    SetupImage(expected_, 500, 500);
    const auto& [p1, p2, p3] = c.corners;
    DrawFace(draw_, p1, p2, p3, 40, 50, 60);
    FillTriangle(expected_.Image, c.pixels[0], c.pixels[1], c.pixels[2], 40, 50,
                 60);
    EXPECT_FALSE(NonBackgroundPixels(draw_.Image).empty());
    EXPECT_TRUE(SamePixels(draw_.Image, expected_.Image))
        << "face " << &c - FaceCases().data();
  }
}

TEST_F(FaceDrawingTest, FaceInAnyCornerOrderWritesTheSamePixels) {
  for (const FaceCase& c : FaceCases()) {
    SetupImage(draw_, 500, 500);
    DrawFace(draw_, c.corners[0], c.corners[1], c.corners[2], 1, 2, 3);
    const FrameBuffer first_order = draw_.Image;
    std::array<int, 3> order{0, 1, 2};
    while (std::next_permutation(order.begin(), order.end())) {
      SetupImage(draw_, 500, 500);
      DrawFace(draw_, c.corners[order[0]], c.corners[order[1]],
               c.corners[order[2]], 1, 2, 3);
      EXPECT_TRUE(SamePixels(draw_.Image, first_order));
    }
  }
}

TEST_F(FaceDrawingTest, EdgeDrawsTheLineBetweenItsProjectedEnds) {
  DrawEdge(draw_, {20, 20, 0}, {60, -20, -10}, 0, 0, 0);
  DrawLine(expected_.Image, {140, 260}, {160, 320}, 0, 0, 0);
  EXPECT_TRUE(SamePixels(draw_.Image, expected_.Image));

  SetupImage(draw_, 500, 500);
  DrawEdge(draw_, {60, -20, -10}, {20, 20, 0}, 0, 0, 0);
  EXPECT_TRUE(SamePixels(draw_.Image, expected_.Image));
}

TEST_F(FaceDrawingTest, EdgeWithBothEndsOnOnePixelWritesThatPixel) {
  DrawEdge(draw_, {0, 0, 0}, {0.1, 0.1, 0}, 0, 0, 0);
  EXPECT_EQ(NonBackgroundPixels(draw_.Image), (PixelSet{{100, 300}}));
}

TEST_F(FaceDrawingTest, FaceWithCollinearCornersWritesJustItsOutline) {
  DrawFace(draw_, {0, 0, 0}, {10, 5, 0}, {20, 10, 0}, 0, 0, 0);
  DrawLine(expected_.Image, {100, 300}, {120, 290}, 0, 0, 0);
  DrawLine(expected_.Image, {120, 290}, {140, 280}, 0, 0, 0);
  DrawLine(expected_.Image, {100, 300}, {140, 280}, 0, 0, 0);
  EXPECT_TRUE(SamePixels(draw_.Image, expected_.Image));
}

// Column 500 is s = 200, row -1 is t = 150.5, row 500 is t = -100.
TEST_F(FaceDrawingTest, DropsAFaceOrEdgeWithOneCornerOutside) {
  const Point3 outside[] = {
      {200, 0, 0}, {0, 150.5, 0}, {0, -100, 0}, {-50.5, 0, 0}};
  for (const Point3& bad : outside) {
    DrawFace(draw_, {0, 0, 0}, {10, 0, 0}, bad, 0, 0, 0);
    DrawFace(draw_, bad, {0, 0, 0}, {10, 0, 0}, 0, 0, 0);
    DrawEdge(draw_, {0, 0, 0}, bad, 0, 0, 0);
    DrawEdge(draw_, bad, {0, 0, 0}, 0, 0, 0);
  }
  EXPECT_TRUE(NonBackgroundPixels(draw_.Image).empty());
}

TEST_F(FaceDrawingTest, PassesTheColourThroughUnchanged) {
  DrawFace(draw_, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, 255, 188, 112);
  DrawEdge(draw_, {-20, -20, 0}, {-10, -30, 0}, 255, 188, 112);
  const PixelSet drawn = NonBackgroundPixels(draw_.Image);
  // The face: 21 rows, 21 down to 1 pixel wide; the edge: 21 pixels.
  ASSERT_EQ(drawn.size(), 231u + 21u);
  for (const auto& [x, y] : drawn) {
    EXPECT_EQ(BytesAt(draw_.Image, x, y), (PixelBytes{112, 188, 255}));
  }
}

// A corner in the plane of the eye cannot be projected: the fault ends the
// call before anything is drawn.
TEST_F(FaceDrawingTest, CornerInTheEyePlaneFaultsBeforeDrawing) {
  EXPECT_THROW(DrawFace(draw_, {0, 0, 0}, {10, 0, 0}, {5, 5, 10}, 0, 0, 0),
               FloatingPointFault);
  EXPECT_THROW(DrawEdge(draw_, {0, 0, 0}, {5, 5, 10}, 0, 0, 0),
               FloatingPointFault);
  EXPECT_TRUE(NonBackgroundPixels(draw_.Image).empty());
}

// With the control panel's initial view, the origin, (0, 0, -4) and
// (2, -2, 0) land on (269, 180), (269, 396) and (38, 236).
TEST(FaceDrawingDefaultViewTest, DrawsAtTheProjectedPixels) {
  TDraw3D draw;
  TDraw3D expected;
  SetupImage(draw, 500, 500);
  SetupImage(expected, 500, 500);
  SetupCameraAt(draw, 20, 30, 7);
  SetWindowTo(draw, -3.5, 3, -4, 2.25);

  DrawFace(draw, {0, 0, 0}, {0, 0, -4}, {2, -2, 0}, 0, 0, 0);
  FillTriangle(expected.Image, {269, 180}, {269, 396}, {38, 236}, 0, 0, 0);
  EXPECT_TRUE(SamePixels(draw.Image, expected.Image));

  DrawEdge(draw, {0, 0, -4}, {2, -2, 0}, 255, 0, 0);
  DrawLine(expected.Image, {269, 396}, {38, 236}, 255, 0, 0);
  EXPECT_TRUE(SamePixels(draw.Image, expected.Image));
}

}  // namespace
}  // namespace graph3d
