// Camera and light placement: the eye, the projection plane's normal and
// its two axes e1 (columns 0 of PlaneBasis) and e2 (column 1).
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "graph3d/draw3d.h"
#include "graph3d/fault.h"
#include "graph3d/geometry/camera.h"
#include "graph3d/geometry/vector.h"

#include "tests/support/view_setup.h"

namespace graph3d {
namespace {

using test::SetupCameraAt;
double Radians(double degrees) {
  return degrees * (std::numbers::pi / 180.0);
}

// PlaneBasis is indexed by coordinate first and axis second, so an axis is a column gathered over
// the three rows.
Point3 Axis(const TDraw3D& draw, int column) {
  return {draw.PlaneBasis[0][column], draw.PlaneBasis[1][column],
          draw.PlaneBasis[2][column]};
}

// The frame the camera is meant to have for 0 < alpha < 360, 0 < beta <= 90.
Point3 RightAxis(double alpha) {
  // Horizontal and a quarter turn ahead of the eye's direction, so beta plays no part. Alpha 20
  // gives (-0.342020, 0.939693, 0).
  return {-std::sin(Radians(alpha)), std::cos(Radians(alpha)), 0.0};
}
// Perpendicular to Direction in the vertical plane through the eye. It tilts down to horizontal as
// beta reaches 90: the z part cos(b) becomes 0 and the rest points away from the eye's side.
Point3 UpAxis(double alpha, double beta) {
  const double a = Radians(alpha);
  const double b = Radians(beta);
  return {-std::sin(b) * std::cos(a), -std::sin(b) * std::sin(a), std::cos(b)};
}
// Unit vector from the origin to the eye. Unlike the two axes above, it is expected to hold for
// angles outside one turn or below the ground too.
Point3 Direction(double alpha, double beta) {
  const double a = Radians(alpha);
  const double b = Radians(beta);
  return {std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b)};
}

void ExpectNear(Point3 expected, Point3 actual, double tolerance) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST(SetupCameraTest, DefaultView) {
  TDraw3D draw;
  SetupCameraAt(draw, 20, 30, 7);
  // The eye is the normal times the distance: cos 20 * cos 30 = 0.813798, and 7 * 0.813798 =
  // 5.696584.
  ExpectNear({5.696584, 2.073387, 3.5}, draw.Eye, 1e-6);
  ExpectNear({0.813798, 0.296198, 0.5}, draw.PlaneNormal, 1e-6);
  EXPECT_NEAR(-0.342020, draw.PlaneBasis[0][0], 1e-6);
  EXPECT_NEAR(-0.469846, draw.PlaneBasis[0][1], 1e-6);
  EXPECT_NEAR(0.939693, draw.PlaneBasis[1][0], 1e-6);
  EXPECT_NEAR(-0.171010, draw.PlaneBasis[1][1], 1e-6);
  // Compared exactly, since e1 must be level with no rounding residue in z.
  EXPECT_EQ(0.0, draw.PlaneBasis[2][0]);
  EXPECT_NEAR(0.866025, draw.PlaneBasis[2][1], 1e-6);
}

// Quarter turns, the alpha >= 270 negations, and angles outside 0..360 and
// 0..90, where the basis follows the reduced angle but the normal does not.
TEST(SetupCameraTest, FramesAroundTheCircle) {
  struct Case {
    double alpha, beta;
    Point3 e1, e2, normal;
  };
  // The row with alpha -30 expects the e1 and e2 of +30 but the normal of -30, whose y is
  // negative. Likewise beta -30 keeps the axes of +30 and only turns the normal's z to -0.5.
  const std::vector<Case> cases = {
      {135, 30, {-0.707107, -0.707107, 0}, {0.353553, -0.353553, 0.866025},
       {-0.612372, 0.612372, 0.5}},
      {300, 30, {0.866025, 0.5, 0}, {-0.25, 0.433013, 0.866025},
       {0.433013, -0.75, 0.5}},
      {20, 90, {-0.342020, 0.939693, 0}, {-0.939693, -0.342020, 0},
       {0, 0, 1}},
      {-30, 30, {-0.5, 0.866025, 0}, {-0.433013, -0.25, 0.866025},
       {0.75, -0.433013, 0.5}},
      {20, -30, {-0.342020, 0.939693, 0}, {-0.469846, -0.171010, 0.866025},
       {0.813798, 0.296198, -0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " beta "
                                    << c.beta);
    TDraw3D draw;
    SetupCameraAt(draw, c.alpha, c.beta, 7);
    ExpectNear(c.e1, Axis(draw, 0), 1e-6);
    ExpectNear(c.e2, Axis(draw, 1), 1e-6);
    ExpectNear(c.normal, draw.PlaneNormal, 1e-6);
    // The table's normals are rounded to six places, an error of up to 5e-7 that the distance 7
    // raises to 3.5e-6, so 1e-6 would be too strict here.
    ExpectNear({7 * c.normal.x, 7 * c.normal.y, 7 * c.normal.z}, draw.Eye,
               1e-5);
  }
}

// Within one turn and above the ground, e1 points to the viewer's right,
// e2 up, and with the normal they form a right-handed orthonormal frame.
TEST(SetupCameraTest, GivesTheViewersFrameWithinOneTurn) {
  // Values 0.1 degrees to either side of 90, 180 and 270 catch a sign that flips in the wrong
  // quadrant. The exact multiples of 90 have a test of their own with a wider tolerance.
  const double alphas[] = {1,     20,    45,  89.9,  90.1,  135,  179.9,
                           180.1, 200.5, 245, 269.9, 270.1, 300, 359.9};
  const double betas[] = {0.5, 30, 60, 89.5, 90};
  const double distance = 7;
  for (const double alpha : alphas) {
    for (const double beta : betas) {
      SCOPED_TRACE(testing::Message() << "alpha " << alpha << " beta "
                                      << beta);
      TDraw3D draw;
      SetupCameraAt(draw, alpha, beta, distance);
      const Point3 e1 = Axis(draw, 0);
      const Point3 e2 = Axis(draw, 1);
      ExpectNear(RightAxis(alpha), e1, 1e-9);
      ExpectNear(UpAxis(alpha, beta), e2, 1e-9);
      ExpectNear(Direction(alpha, beta), draw.PlaneNormal, 1e-12);
      Point3 cross;
      // The order matters: e2 x e1 would give the opposite normal, so this fails for a mirrored
      // frame even if both axes are perpendicular and of unit length.
      VecCross(e1, e2, cross);
      ExpectNear(draw.PlaneNormal, cross, 1e-9);
      const Point3 n = draw.PlaneNormal;
      ExpectNear({distance * n.x, distance * n.y, distance * n.z}, draw.Eye,
                 1e-12);
    }
  }
}

// At whole multiples of 90 degrees a cosine of the construction is -1 up
// to rounding; the view must still come out, at the limiting frame. -90
// and 450 get the basis of 90 and 270 (their reduced angles), but their own
// normal.
TEST(SetupCameraTest, QuadrantLimitsNeverFault) {
  struct Case {
    double alpha;
    // The angle whose axes are expected, which differs from alpha only for the rows outside
    // 0..360.
    double frame_alpha;
  };
  const std::vector<Case> cases = {{90, 90},   {180, 180}, {270, 270},
                                   {360, 360}, {-90, 90},  {450, 270}};
  const double betas[] = {1, 10, 30, 45, 60, 89, 90};
  for (const Case& c : cases) {
    for (const double beta : betas) {
      SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " beta "
                                      << beta);
      TDraw3D draw;
      ASSERT_NO_THROW(SetupCameraAt(draw, c.alpha, beta, 7));
      // Near a cosine of -1 an error of 1e-16 stands for about 1.5e-8 in the angle, so the axes
      // get 1e-7 here instead of the 1e-9 used between the quadrants. The normal keeps its 1e-12.
      ExpectNear(RightAxis(c.frame_alpha), Axis(draw, 0), 1e-7);
      ExpectNear(UpAxis(c.frame_alpha, beta), Axis(draw, 1), 1e-7);
      ExpectNear(Direction(c.alpha, beta), draw.PlaneNormal, 1e-12);
    }
  }
}

TEST(SetupCameraTest, NoAxisPointIsTheDivisionFault) {
  struct Case {
    double alpha, beta;
  };
  // Either angle being 0 is enough, even with the other at 90. Alpha 360 looks from the same side
  // as 0 but belongs to the test above, where it must not fault.
  const std::vector<Case> cases = {{0, 30}, {20, 0}, {0, 0}, {0, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " beta "
                                    << c.beta);
    TDraw3D draw;
    try {
      SetupCameraAt(draw, c.alpha, c.beta, 7);
      // Reached only if the call returns; without it a camera that raised nothing would pass
      // unnoticed.
      ADD_FAILURE() << "no fault raised";
    } catch (const FloatingPointFault& fault) {
      EXPECT_EQ(FaultKind::kDivisionByZero, fault.kind());
      EXPECT_STREQ("Floating point division by zero", fault.what());
    }
  }
}

TEST(SetupCameraTest, OverwritesEverythingOfTheLastView) {
  TDraw3D fresh;
  SetupCameraAt(fresh, 135, 30, 7);
  TDraw3D reused;
  // Differs from the final view in the quadrant, the sign of beta and the distance, so a leftover
  // sign or length would show in the comparison.
  SetupCameraAt(reused, 300, -45, 2);
  SetupCameraAt(reused, 135, 30, 7);
  // Exact equality is right here: both cameras run the same computation on the same numbers, so
  // even a last-bit difference means that old state leaked in.
  EXPECT_EQ(fresh.PlaneBasis, reused.PlaneBasis);
  EXPECT_EQ(fresh.PlaneNormal.x, reused.PlaneNormal.x);
  EXPECT_EQ(fresh.PlaneNormal.y, reused.PlaneNormal.y);
  EXPECT_EQ(fresh.PlaneNormal.z, reused.PlaneNormal.z);
  EXPECT_EQ(fresh.Eye.x, reused.Eye.x);
  EXPECT_EQ(fresh.Eye.y, reused.Eye.y);
  EXPECT_EQ(fresh.Eye.z, reused.Eye.z);
}

TEST(SetupLightTest, DefaultLight) {
  Point3 light;
  SetupLight(light, 60, 30, 1000.0);
  // The same spherical formula as for the eye: 1000 * cos 60 * cos 30 = 433.0127, 1000 * sin 60 *
  // cos 30 = 750 and 1000 * sin 30 = 500.
  ExpectNear({433.0127, 750.0, 500.0}, light, 1e-4);
}

TEST(SetupLightTest, StraightAboveWhateverTheHorizontalAngle) {
  // Alpha 0 is allowed for the light, although the camera faults on it. The cosine of 90 degrees
  // comes out near 6e-17 in doubles, so x and y are only near 0 and need the tolerance.
  for (const double alpha : {0.0, 20.0, 135.0, 300.0, -45.0}) {
    Point3 light;
    SetupLight(light, alpha, 90, 1000.0);
    ExpectNear({0, 0, 1000.0}, light, 1e-10);
  }
}

}  // namespace
}  // namespace graph3d
