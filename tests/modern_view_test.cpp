// The modern view: a right-handed orthonormal frame for every angle, the
// eye looking at the origin, and the window stretched over the picture.
#include "graph3d/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "graph3d/box_space.h"
#include "graph3d/draw3d.h"
#include "graph3d/geometry/camera.h"
#include "tests/support/view_setup.h"

namespace graph3d {
namespace {

using test::SetupCameraAt;
double Dot(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point3 Cross(Point3 a, Point3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

const PictureWindow kWindow{-3.5, 3, -4, 2.25};

TEST(ModernViewTest, FrameIsOrthonormalAndRightHandedForEveryAngle) {
  const double alphas[] = {0, 20, 90, -90, 180, 250, 359.5, 360, -720, 1e6};
  const double betas[] = {-90, -60, -1e-9, 0, 30, 89, 90};
  for (double alpha : alphas) {
    for (double beta : betas) {
      SCOPED_TRACE(testing::Message() << "alpha " << alpha << " beta " << beta);
      const View view(alpha, beta, 7, kWindow, 500, 500);
      const Point3 e1 = view.Right(), e2 = view.Up(), n = view.Normal();
      EXPECT_NEAR(Dot(e1, e1), 1, 1e-15);
      EXPECT_NEAR(Dot(e2, e2), 1, 1e-15);
      EXPECT_NEAR(Dot(n, n), 1, 1e-15);
      EXPECT_NEAR(Dot(e1, e2), 0, 1e-15);
      EXPECT_NEAR(Dot(e1, n), 0, 1e-15);
      EXPECT_NEAR(Dot(e2, n), 0, 1e-15);
      const Point3 c = Cross(e1, e2);
      EXPECT_NEAR(c.x, n.x, 1e-15);
      EXPECT_NEAR(c.y, n.y, 1e-15);
      EXPECT_NEAR(c.z, n.z, 1e-15);
      EXPECT_EQ(e1.z, 0.0);  // the horizon stays level
      EXPECT_GE(e2.z, 0.0);  // up is never upside down
      // The eye looks at the origin from distance 7.
      const CameraPoint origin = view.ToCamera({0, 0, 0});
      EXPECT_NEAR(origin.cx, 0, 1e-14);
      EXPECT_NEAR(origin.cy, 0, 1e-14);
      EXPECT_NEAR(origin.w, 7, 1e-14);
      const Point3 eye = view.Eye();
      EXPECT_NEAR(eye.z, 7 * std::sin(beta * (std::numbers::pi / 180)), 1e-14);
    }
  }
}

TEST(ModernViewTest, AgreesWithTheClassicCameraWhereThatOneIsRight) {
  for (double alpha : {5.0, 20.0, 45.0, 89.0}) {
    for (double beta : {1.0, 30.0, 60.0, 90.0}) {
      SCOPED_TRACE(testing::Message() << "alpha " << alpha << " beta " << beta);
      TDraw3D draw;
      SetupCameraAt(draw, alpha, beta, 7);
      const View view(alpha, beta, 7, kWindow, 500, 500);
      const auto& basis = draw.PlaneBasis;
      EXPECT_NEAR(view.Right().x, basis[0][0], 1e-12);
      EXPECT_NEAR(view.Right().y, basis[1][0], 1e-12);
      EXPECT_NEAR(view.Up().x, basis[0][1], 1e-12);
      EXPECT_NEAR(view.Up().y, basis[1][1], 1e-12);
      EXPECT_NEAR(view.Up().z, basis[2][1], 1e-12);
      EXPECT_NEAR(view.Eye().x, draw.Eye.x, 1e-12);
      EXPECT_NEAR(view.Eye().z, draw.Eye.z, 1e-12);
    }
  }
}

TEST(ModernViewTest, WindowCornersAreThePictureCorners) {
  const View view(20, 30, 7, kWindow, 400, 300);
  // A point of the plane through the origin is seen where it lies.
  auto at = [&](double s, double t) {
    const Point3 e1 = view.Right(), e2 = view.Up();
    return view.ToPicture(view.ToCamera(
        {s * e1.x + t * e2.x, s * e1.y + t * e2.y, s * e1.z + t * e2.z}));
  };
  const PicturePoint topLeft = at(kWindow.X1, kWindow.Y2);
  const PicturePoint bottomRight = at(kWindow.X2, kWindow.Y1);
  EXPECT_NEAR(topLeft.u, 0, 1e-9);
  EXPECT_NEAR(topLeft.v, 0, 1e-9);
  EXPECT_NEAR(bottomRight.u, 400, 1e-9);
  EXPECT_NEAR(bottomRight.v, 300, 1e-9);
}

TEST(ModernViewTest, ClipPlanesKeepExactlyWhatThePictureShows) {
  const View view(20, 30, 7, kWindow, 500, 500);
  struct Case {
    CameraPoint point;
    bool inside;
  };
  // At depth 7 the window spans cx from -3.5 to 3 and cy from -4 to 2.25.
  const Case cases[] = {
      {{0, 0, 7}, true},          {{-3.4, 2.2, 7}, true},
      {{-3.6, 0, 7}, false},      {{3.1, 0, 7}, false},
      {{0, -4.1, 7}, false},      {{0, 2.3, 7}, false},
      {{0, 0, -1}, false},        {{0, 0, 0}, false},  // at or behind the eye
      {{5.6, 4.0, 14}, true},     {{1e300, 0, 1}, false},
  };
  for (const Case& c : cases) {
    bool inside = true;
    for (int p = 0; p < View::kClipPlanes; ++p) {
      inside = inside && view.ClipPlanes()[p].Distance(c.point) >= 0;
    }
    EXPECT_EQ(inside, c.inside) << c.point.cx << " " << c.point.cy << " "
                                << c.point.w;
  }
}

// A distance whose fraction for the near plane underflows still keeps the
// eye's plane itself clipped away, so that nothing is divided by w = 0.
TEST(ModernViewTest, NearPlaneStaysInFrontOfTheEyeForTheTiniestDistance) {
  const double tiniest = std::numeric_limits<double>::denorm_min();
  const View view(20, 30, tiniest, kWindow, 500, 500);
  EXPECT_GT(view.NearDepth(), 0.0);
  EXPECT_LT(view.ClipPlanes()[0].Distance({0, 0, 0}), 0.0);
  EXPECT_LT(view.ClipPlanes()[0].Distance({tiniest, tiniest, tiniest}), 0.0);
}

// Box space in data units about the origin is no transform at all: the old
// pictures depend on every bit of every point, signed zeros included.
TEST(ModernViewTest, DataUnitsAboutTheOriginChangeNoBit) {
  const double values[] = {0.0, -0.0, 1e-310, -4.9e-324, 0.1, -3.75, 1e308,
                           -1.7976931348623157e308, HUGE_VAL, -HUGE_VAL};
  const BoxSpace space;
  for (const double a : values) {
    for (const double b : {0.0, -0.0, 2.5}) {
      const Point3 p{a, b, -a};
      const Point3 q = space.ToBox(p);
      EXPECT_EQ(std::signbit(q.x), std::signbit(p.x)) << a;
      EXPECT_EQ(std::signbit(q.y), std::signbit(p.y)) << b;
      EXPECT_EQ(q.x, p.x);
      EXPECT_EQ(q.y, p.y);
      EXPECT_EQ(q.z, p.z);
    }
  }
  const Point3 nan = space.ToBox({std::nan(""), 0, 0});
  EXPECT_TRUE(std::isnan(nan.x));
}

// Set ratios: the box's sides in those proportions, its half-diagonal 1,
// the target at the origin; an axis without extent is one data unit long.
TEST(ModernViewTest, RatiosGiveTheBoxItsProportions) {
  struct Case {
    AxesBox box;
    BoxRatios ratios;
    Point3 sides;  // in data units, after widening
  };
  const Case cases[] = {
      {{{-2, -2, -4}, {2, 2, 0}}, {1, 1, 0.75}, {4, 4, 4}},
      {{{10, 10, 110}, {14, 14, 206}}, {1, 1, 0.75}, {4, 4, 96}},
      {{{-100, 0, -1e6}, {300, 1, 1e6}}, {4, 1, 0.5}, {400, 1, 2e6}},
      {{{-1, -1, 5}, {1, 1, 5}}, {1, 1, 1}, {2, 2, 1}},  // flat
      {{{-1, -1, -1e-9}, {1, 1, 1e-9}}, {1, 2, 3}, {2, 2, 2e-9}},
  };
  for (const Case& c : cases) {
    const Point3 target = BoxSpace::Centre(c.box);
    const BoxSpace space = BoxSpace::Ratios(c.box, c.ratios, target);
    const Point3 low = space.BoxLow(), high = space.BoxHigh();
    const Point3 sides{high.x - low.x, high.y - low.y, high.z - low.z};
    EXPECT_NEAR(sides.x / sides.z, c.ratios.x / c.ratios.z, 1e-9);
    EXPECT_NEAR(sides.y / sides.z, c.ratios.y / c.ratios.z, 1e-9);
    EXPECT_NEAR(std::hypot(sides.x, sides.y, sides.z) / 2, 1, 1e-12);
    EXPECT_NEAR(space.HalfDiagonal(), 1, 1e-12);
    EXPECT_NEAR(space.Box().high[2] - space.Box().low[2], c.sides.z,
                1e-12 * c.sides.z);
    const Point3 origin = space.ToBox(target);
    EXPECT_NEAR(origin.x, 0, 1e-12);
    EXPECT_NEAR(origin.z, 0, 1e-12);
    const Point3 back = space.ToData(space.ToBox({c.box.high[0], 0, 0}));
    EXPECT_NEAR(back.x, c.box.high[0], 1e-12 * std::fabs(c.box.high[0]));
  }
}

// The clip planes keep exactly what the plot area shows, in either
// projection, for a plot area inside the picture.
TEST(ModernViewTest, ClipPlanesKeepThePlotAreaInEitherProjection) {
  PictureMapping mapping;
  mapping.left = -2;
  mapping.top = 1.5;
  mapping.scaleU = mapping.scaleV = 100;  // pixels a unit
  mapping.plotArea = {20, 10, 300, 250};  // of a 400 x 300 picture
  mapping.plotWindow = {-1.8, 1, -1, 1.4};
  struct Case {
    CameraPoint point;
    bool central, orthographic;
  };
  // Central projection at depth 4 with D = 2: s = cx / 2.
  const Case cases[] = {
      {{0, 0, 4}, true, true},
      {{-3.5, 2.7, 4}, true, false},     // s -1.75, t 1.35
      {{-3.7, 0, 4}, false, false},      // s -1.85
      {{1.9, 0, 4}, true, false},        // s 0.95: beyond 1 in orthographic
      {{2.1, 0, 4}, false, false},
      {{0, -2.1, 4}, false, false},
      {{0.5, -0.9, -3}, false, true},    // behind the eye: only orthographic
      {{0.9, 1.3, 100}, true, true},
  };
  for (const Projection projection :
       {Projection::kCentral, Projection::kOrthographic}) {
    const View view(BoxSpace(), {20, 30, 2, projection}, mapping, 400, 300);
    for (const Case& c : cases) {
      bool inside = true;
      for (int p = 0; p < View::kClipPlanes; ++p) {
        inside = inside && view.ClipPlanes()[p].Distance(c.point) >= 0;
      }
      const bool expected =
          projection == Projection::kCentral ? c.central : c.orthographic;
      EXPECT_EQ(inside, expected) << c.point.cx << " " << c.point.cy << " "
                                  << c.point.w << " central "
                                  << (projection == Projection::kCentral);
      if (!expected) continue;
      const PicturePoint q = view.ToPicture(c.point);
      EXPECT_GE(q.u, 20 - 1e-9);
      EXPECT_LE(q.u, 300 + 1e-9);
      EXPECT_GE(q.v, 10 - 1e-9);
      EXPECT_LE(q.v, 250 + 1e-9);
    }
  }
}

// Which side of a box face the eye is on: its place in data units, or the
// side it looks from in orthographic projection, however far the box.
TEST(ModernViewTest, EyeBeyondAFaceInEitherProjection) {
  const AxesBox box{{0, 0, 0}, {4, 4, 1}};
  const BoxSpace space = BoxSpace::Ratios(box, {}, BoxSpace::Centre(box));
  // alpha 0, beta 30: the eye toward +x and up, y at the box's middle.
  const View central(space, {0, 30, 2.4, Projection::kCentral}, {}, 1, 1);
  const View orthographic(space, {0, 30, 2.4, Projection::kOrthographic}, {}, 1, 1);
  EXPECT_TRUE(central.EyeBeyond(0, 4, true));
  EXPECT_FALSE(central.EyeBeyond(0, 0, false));
  EXPECT_FALSE(central.EyeBeyond(1, 4, true));
  EXPECT_FALSE(central.EyeBeyond(1, 0, false));
  EXPECT_TRUE(central.EyeBeyond(2, 1, true));
  EXPECT_FALSE(central.EyeBeyond(0, 1e9, true));  // a face beyond the eye
  EXPECT_TRUE(orthographic.EyeBeyond(0, 1e9, true));
  EXPECT_FALSE(orthographic.EyeBeyond(0, -1e9, false));
  EXPECT_TRUE(orthographic.EyeBeyond(2, 1e9, true));
  // The eye in data units is where the box puts it.
  const Point3 eye = central.EyeInData();
  const Point3 inBox = space.ToBox(eye);
  EXPECT_NEAR(inBox.x, central.Eye().x, 1e-12);
  EXPECT_NEAR(inBox.z, central.Eye().z, 1e-12);
}

}  // namespace
}  // namespace graph3d
