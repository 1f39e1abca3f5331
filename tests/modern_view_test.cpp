// The modern view: a right-handed orthonormal frame for every angle, the
// eye looking at the origin, and the window stretched over the picture.
#include "graph3d/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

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

}  // namespace
}  // namespace graph3d
