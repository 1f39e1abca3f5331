// Central projection, plane coordinates and the mapping to pixels.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "graph3d/draw3d.h"
#include "graph3d/fault.h"
#include "graph3d/geometry/camera.h"
#include "graph3d/geometry/projection.h"
#include "tests/support/faults.h"
#include "tests/support/view_setup.h"

namespace graph3d {
namespace {

using test::SetupCameraAt;
using test::SetWindowTo;
void ExpectNear(Point3 expected, Point3 actual, double tolerance) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

using test::ExpectFault;

// The control panel's initial view: window -3.5..3 by -4..2.25, eye at
// 20 and 30 degrees, distance 7.
class DefaultViewTest : public testing::Test {
 protected:
  DefaultViewTest() {
    // The image must have its size before the window is set, because the scales are pixels per
    // unit of the window.
    draw.Image.Resize(500, 500);
    SetWindowTo(draw, -3.5, 3, -4, 2.25);
    SetupCameraAt(draw, 20, 30, 7);
  }

  // Returns the image point by value, so that a test can nest the call inside an expectation.
  Point3 Project(Point3 p) const {
    Point3 q;
    ProjectCentral(draw, p, q);
    return q;
  }

  // googletest builds a new fixture for each test, so a test may change this without affecting the
  // next.
  TDraw3D draw;
};

// The scales are 500 / 6.5 = 76.923077 and 500 / 6.25 = 80. The offsets are the pixel of the
// origin: 3.5 * 76.923077 = 269.230769 from the left, and 2.25 * 80 = 180 from the top, since rows
// grow downwards.
TEST_F(DefaultViewTest, WindowScalesAndOffsets) {
  EXPECT_NEAR(76.923077, draw.ScaleX, 1e-6);
  EXPECT_EQ(80.0, draw.ScaleY);
  EXPECT_NEAR(269.230769, draw.OffsetX, 1e-6);
  EXPECT_EQ(180.0, draw.OffsetY);
  EXPECT_EQ(269, MapX(draw, 0.0));
  EXPECT_EQ(180, MapY(draw, 0.0));
}

TEST_F(DefaultViewTest, WorldPointsToPixels) {
  struct Case {
    Point3 p;
    double lambda;
    Point3 q;
    double s, t;
    PixelPoint pixel;
  };
  // For (0, 0, -4) the normal gives n*E = 7 and n*P = -4 * 0.5 = -2, so lambda = 7 / (7 + 2) = 7/9
  // and q.z = -7.5 * 7/9 + 3.5 = -2.333333. With e2's z of 0.866025 that makes t = -2.694301, and
  // the row is 180 + 80 * 2.694301 = 395.54, rounded to 396.
  const std::vector<Case> cases = {
      {{0, 0, -4}, 7.0 / 9.0, {1.265908, 0.460753, -2.333333}, 0, -2.694301,
       {269, 396}},
      {{2, -2, 0}, 1.173551, {1.358453, -2.706942, -0.607430}, -3.008311,
       -0.701399, {38, 236}},
  };
  for (const Case& c : cases) {
    const Point3 q = Project(c.p);
    ExpectNear(c.q, q, 1e-6);
    // Q = (P - E) * lambda + E along every axis.
    EXPECT_NEAR(c.lambda, (q.z - draw.Eye.z) / (c.p.z - draw.Eye.z), 1e-6);
    // Left out along y on purpose of neither row's need: both offsets there are covered by the
    // comparison with c.q above.
    EXPECT_NEAR(c.lambda, (q.x - draw.Eye.x) / (c.p.x - draw.Eye.x), 1e-6);
    double s, t;
    PlaneCoords(draw, q, s, t);
    EXPECT_NEAR(c.s, s, 1e-6);
    EXPECT_NEAR(c.t, t, 1e-6);
    EXPECT_EQ(c.pixel.x, MapX(draw, s));
    EXPECT_EQ(c.pixel.y, MapY(draw, t));
  }
}

TEST_F(DefaultViewTest, PointsOfThePlaneStayPut) {
  const auto& b = draw.PlaneBasis;
  const double s = 1.5;
  const double t = -0.75;
  // A sum of multiples of e1 and e2 lies in the projection plane through the origin, where n*P = 0
  // and lambda is 1. The point must therefore come back unchanged, and PlaneCoords must recover
  // the s and t it was built from.
  const Point3 p{s * b[0][0] + t * b[0][1], s * b[1][0] + t * b[1][1],
                 s * b[2][0] + t * b[2][1]};
  const Point3 q = Project(p);
  ExpectNear(p, q, 1e-12);
  double qs, qt;
  PlaneCoords(draw, q, qs, qt);
  EXPECT_NEAR(s, qs, 1e-12);
  EXPECT_NEAR(t, qt, 1e-12);
}

TEST_F(DefaultViewTest, PointsBehindTheEyeLandWhereTheirMirrorImagesDo) {
  const Point3 e = draw.Eye;
  for (const Point3 p : {Point3{2, -2, 0}, Point3{0, 0, -4}, Point3{1, 3, 2}}) {
    // The point reflection through the eye. P - E changes sign, and so does lambda, whose
    // denominator is n*(E - P); the two signs cancel and the image is the same. Projection alone
    // thus cannot tell front from back.
    const Point3 mirrored{2 * e.x - p.x, 2 * e.y - p.y, 2 * e.z - p.z};
    ExpectNear(Project(p), Project(mirrored), 1e-9);
  }
  // 3E: lambda = -1/2 takes it through the eye to the origin.
  ExpectNear({0, 0, 0}, Project({3 * e.x, 3 * e.y, 3 * e.z}), 1e-12);
}

TEST_F(DefaultViewTest, PlaneCoordsOverflow) {
  double s, t;
  // Each product still fits a double, but e1 is about (-0.342, 0.940), so both have the same sign
  // and their sum is near 2.18e308, above the limit of about 1.80e308.
  ExpectFault(FaultKind::kOverflow,
              [&] { PlaneCoords(draw, {-1.7e308, 1.7e308, 0}, s, t); });
}

// With the normal along z, the denominator is the eye's z minus the point's z. A point at the
// eye's height makes it 5 / 0, whether beside the eye or at the eye itself.
TEST(ProjectCentralTest, PointsInThePlaneOfTheEyeHaveNoImage) {
  TDraw3D draw;
  draw.PlaneNormal = {0, 0, 1};
  draw.Eye = {0, 0, 5};
  Point3 q;
  ExpectFault(FaultKind::kDivisionByZero,
              [&] { ProjectCentral(draw, {3, 4, 5}, q); });
  ExpectFault(FaultKind::kDivisionByZero,
              [&] { ProjectCentral(draw, draw.Eye, q); });
  // An eye in the plane: 0 / 0.
  draw.Eye = {0, 0, 0};
  ExpectFault(FaultKind::kInvalidOperation,
              [&] { ProjectCentral(draw, {3, 4, 0}, q); });
}

TEST(ProjectCentralTest, ImageBeyondTheDoubleRangeIsAnOverflow) {
  TDraw3D draw;
  draw.PlaneNormal = {0, 0, 1};
  draw.Eye = {0, 0, 1};
  Point3 q;
  // Lambda is 1 / (1 - 0.5) = 2, which doubles x to 2e308.
  ExpectFault(FaultKind::kOverflow,
              [&] { ProjectCentral(draw, {1e308, 0, 0.5}, q); });
}

// A window of no width or height leaves a zero span to divide by. Bounds of -1e308 and 1e308 are
// valid doubles, but their distance of 2e308 is not.
TEST(SetWindowTest, EmptyOrHugeWindowFaults) {
  TDraw3D draw;
  draw.Image.Resize(500, 500);
  ExpectFault(FaultKind::kDivisionByZero,
              [&] { SetWindowTo(draw, 1, 1, -4, 2.25); });
  ExpectFault(FaultKind::kDivisionByZero,
              [&] { SetWindowTo(draw, -3.5, 3, 2, 2); });
  ExpectFault(FaultKind::kOverflow,
              [&] { SetWindowTo(draw, -1e308, 1e308, -4, 2.25); });
}

TEST(SetWindowTest, ReversedWindowMirrors) {
  TDraw3D draw;
  draw.Image.Resize(500, 500);
  SetWindowTo(draw, 3, -3.5, -4, 2.25);
  EXPECT_EQ(0, MapX(draw, 3));
  EXPECT_EQ(500, MapX(draw, -3.5));
  // The scale is negative here, -76.92 pixels per unit, so 3.5 lies half a unit left of the image,
  // at -38.46. Pixels outside the image are returned as they are, not clamped to its border.
  EXPECT_EQ(-38, MapX(draw, 3.5));
}

class PixelWindowTest : public testing::Test {
 protected:
  PixelWindowTest() {
    draw.Image.Resize(500, 500);
    // Makes one unit one pixel, so that MapX rounds the value itself and MapY rounds 500 minus the
    // value. Halves then stay exact.
    SetWindowTo(draw, 0, 500, 0, 500);
  }
  TDraw3D draw;
};

TEST_F(PixelWindowTest, HalvesGoToTheEvenPixel) {
  struct Case {
    double value;
    std::int32_t column, row;
  };
  // For 2.5 the column ties between 2 and 3 and goes to 2, and the row ties at 497.5 and goes to
  // 498. The last two rows lie just off the tie and must go to the nearer pixel instead.
  const std::vector<Case> cases = {
      {2.5, 2, 498},     {3.5, 4, 496},   {-2.5, -2, 502}, {0.5, 0, 500},
      {1.5, 2, 498},     {499.5, 500, 0}, {500, 500, 0},   {0, 0, 500},
      {2.4999, 2, 498},  {2.5001, 3, 497},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    EXPECT_EQ(c.column, MapX(draw, c.value));
    EXPECT_EQ(c.row, MapY(draw, c.value));
  }
}

// The sum is rounded to a pixel as it is, not after rounding it to a double.
TEST(MapTest, RoundsTheExactValue) {
  struct Case {
    double scale, value, offset;
    std::int32_t exact;
    // What plain double arithmetic gives, kept beside the exact answer to show that each row tells
    // the two apart. In the first row the sum 2.5 + 2^-60 is stored as 2.5, which goes to the even
    // 2, while the exact value lies above the tie and goes to 3.
    std::int32_t from_rounded_sum;
  };
  const double e30 = std::ldexp(1.0, -30);
  const double e29 = std::ldexp(1.0, -29);
  const std::vector<Case> cases = {
      // (1 + 2^-30)^2 + 1.5 - 2^-29 = 2.5 + 2^-60
      {1 + e30, 1 + e30, 1.5 - e29, 3, 2},
      // (1 + 2^-30)(1 - 2^-30) + 2.5 = 3.5 - 2^-60
      {1 + e30, 1 - e30, 2.5, 3, 4},
      // a product far below the offset's last bit still decides the tie
      {1e-200, 1e-200, 2.5, 3, 2},
      {1e-200, -1e-200, 3.5, 3, 4},
      {-1e-200, 1e-200, -2.5, -3, -2},
      // (2^27 + 0.5)(2^28 + 3) - (2^55 + 2^29) = 1.5: a true tie hidden in
      // the product's last bits
      {std::ldexp(1.0, 27) + 0.5, std::ldexp(1.0, 28) + 3,
       -(std::ldexp(1.0, 55) + std::ldexp(1.0, 29)), 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " * " << c.value << " + "
                                    << c.offset);
    // Checks the row itself before the mapping: if the plain sum stopped rounding the way the
    // table says, the row would no longer prove anything about MapX.
    ASSERT_EQ(c.from_rounded_sum,
              static_cast<std::int32_t>(std::nearbyint(c.scale * c.value +
                                                       c.offset)));
    TDraw3D draw;
    draw.ScaleX = c.scale;
    draw.OffsetX = c.offset;
    EXPECT_EQ(c.exact, MapX(draw, c.value));
    // OffsetY - ScaleY * t with ScaleY = scale and t = -value.
    draw.ScaleY = c.scale;
    draw.OffsetY = c.offset;
    EXPECT_EQ(c.exact, MapY(draw, -c.value));
  }
}

// Regression: the tie test once took r - floor(r) == 0.5, which rounds for
// values just inside -0.5, and then settled a tie that was none.
TEST(MapTest, ValuesNextToAHalfAreNoTies) {
  struct Case {
    double scale, value, offset;
    std::int32_t column;
  };
  // The neighbour of -0.5 towards 0 shows the trap: adding 1 to it gives 0.5 + 2^-54, which a
  // double stores as exactly 0.5. Each value here must go to its nearest pixel, never to the even
  // one by a tie rule.
  const std::vector<Case> cases = {
      // fma gives -0.49999999999999994, the exact value lies just below it
      {0x1.05032147d7900p-43, -0x1.fe4ec9183fa00p-1, -0x1.ffffffffff7dep-2,
       0},
      {1, std::nextafter(-0.5, 0.0), 0, 0},
      {1, std::nextafter(-0.5, -1.0), 0, -1},
      {1, std::nextafter(0.5, 0.0), 0, 0},
      {1, std::nextafter(0.5, 1.0), 0, 1},
      {1, std::nextafter(2.5, 3.0), 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " * " << c.value << " + "
                                    << c.offset);
    TDraw3D draw;
    draw.ScaleX = c.scale;
    draw.OffsetX = c.offset;
    EXPECT_EQ(c.column, MapX(draw, c.value));
  }
}

TEST(MapTest, OutsideInt32IsTheInvalidFault) {
  TDraw3D draw;
  draw.ScaleX = 1;
  // With zero offsets, which this test expects of a new TDraw3D, a scale of -1 cancels the minus
  // in MapY, so both mappings round the same value.
  draw.ScaleY = -1;
  const std::vector<std::pair<double, std::int32_t>> inside = {
      {2147483647.0, 2147483647},
      {2147483647.4, 2147483647},
      {-2147483648.0, -2147483648},
      {-2147483648.5, -2147483648},  // the even neighbour is inside
  };
  for (const auto& [value, pixel] : inside) {
    EXPECT_EQ(pixel, MapX(draw, value));
    EXPECT_EQ(pixel, MapY(draw, value));
  }
  const double max = std::numeric_limits<double>::max();
  // The limit is applied after rounding: 2147483647.5 ties to the even 2147483648 and is out,
  // while -2147483648.5 above ties to -2147483648 and is in.
  const double outside[] = {2147483647.5, 2147483648.0, -2147483648.6,
                            -2147483649.0, 1e300, -max};
  for (const double value : outside) {
    SCOPED_TRACE(testing::Message() << "value " << value);
    ExpectFault(FaultKind::kInvalidOperation, [&] { MapX(draw, value); });
    ExpectFault(FaultKind::kInvalidOperation, [&] { MapY(draw, value); });
  }
  // Here the product itself exceeds the double range, yet the fault must be the same invalid
  // operation as for a finite value out of range, not an overflow.
  draw.ScaleX = 1e300;
  ExpectFault(FaultKind::kInvalidOperation, [&] { MapX(draw, 1e300); });
}

}  // namespace
}  // namespace graph3d
