// ShadeFace against the rule written with the vector operations, as the
// plot shaded before it was written out for speed: the same colour, or the
// same fault, for cells of every scale.
#include "app/classic/shading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

#include "graph3d/fault.h"
#include "graph3d/geometry/vector.h"

namespace persplot {
namespace {

using graph3d::Point3;
using graph3d::RgbColor;

// The reference for ShadeFace. The normal is the cross product of two sides that share c2, and the
// eye and light directions are taken from c2 as well.
RgbColor ShadeByVectors(Point3 c1, Point3 c2, Point3 c3, Point3 eye,
                        Point3 light) {
  Point3 u, v, normal, toEye, toLight;
  graph3d::VecSub(c2, c3, u);
  graph3d::VecSub(c2, c1, v);
  graph3d::VecCross(u, v, normal);
  graph3d::VecSub(c2, eye, toEye);
  const bool front = graph3d::VecCosAngle(toEye, normal) > 0.0;
  graph3d::VecSub(c2, light, toLight);
  const double lightCosine = graph3d::VecCosAngle(toLight, normal);
  // Lit means that the light is on the same side as the eye. A light cosine of exactly zero fails
  // both tests and gives the edge colour.
  const bool lit = front ? lightCosine > 0.0 : lightCosine < 0.0;
  if (!lit) return kEdgeColor;
  const RgbColor base = front ? kFrontColor : kBackColor;
  const double f = std::fabs(lightCosine);
  // The conversion truncates: half of a channel of 255 gives 127, so the faster code must not
  // round.
  return {static_cast<std::uint8_t>(f * base.red),
          static_cast<std::uint8_t>(f * base.green),
          static_cast<std::uint8_t>(f * base.blue)};
}

// The colour, or nothing for the overflow fault (the only one shading has).
template <typename Shade>
std::optional<RgbColor> Outcome(Shade shade) {
  // Another kind of floating-point fault fails the test but still returns nothing; other
  // exceptions pass through.
  try {
    return shade();
  } catch (const graph3d::FloatingPointFault& fault) {
    EXPECT_EQ(fault.kind(), graph3d::FaultKind::kOverflow);
    return std::nullopt;
  }
}

class Cells {
 public:
  double Scale() {
    // Squares of these lengths reach the ends of double: 1e-160 gives a subnormal 1e-320, 1e154
    // gives 1e308, and 1e200 overflows. The index range below must follow the number of entries.
    static const double kScales[] = {1.0,    4.0 / 30, 1e-3,  1e-9,
                                     1e-20,  1e-26,    1e-160, 1e-310,
                                     1e10,   1e100,    1e154,  1e200,
                                     1e300,  0.0};
    return kScales[std::uniform_int_distribution<>(0, 13)(random_)];
  }
  double Coordinate(double scale) {
    return scale * std::uniform_real_distribution<>(-1, 1)(random_);
  }
  Point3 Near(Point3 p, double scale) {
    return {p.x + Coordinate(scale), p.y + Coordinate(scale),
            p.z + Coordinate(scale)};
  }
  Point3 Anywhere() {
    const double s = Scale();
    return {Coordinate(s), Coordinate(s), Coordinate(s)};
  }

 private:
  std::mt19937_64 random_{42};
};

TEST(ShadeFace, SameAsTheRuleThroughTheVectorOperations) {
  Cells cells;
  const Point3 kEye{5.696584, 2.073387, 3.5};
  const Point3 kLight{433.0127, 750.0, 500.0};
  int faults = 0, black = 0, lit = 0;
  for (int i = 0; i < 200000; ++i) {
    const Point3 c2 = cells.Anywhere();
    // Drawn apart from the position's scale, so sides may vanish in rounding: 1e-9 added to a
    // coordinate near 1e10 changes nothing.
    const double spread = cells.Scale();
    const Point3 c1 = cells.Near(c2, spread);
    Point3 c3 = cells.Near(c2, spread);
    if (i % 7 == 0) c3 = c2;  // degenerate: no normal
    // The periods 7, 3 and 5 share no factor, so every mix of flat cell, random eye and random
    // light occurs within 105 cells.
    const Point3 eye = i % 3 == 0 ? cells.Anywhere() : kEye;
    const Point3 light = i % 5 == 0 ? cells.Anywhere() : kLight;
    const auto fast = Outcome([&] { return ShadeFace(c1, c2, c3, eye, light); });
    const auto reference =
        Outcome([&] { return ShadeByVectors(c1, c2, c3, eye, light); });
    ASSERT_EQ(fast.has_value(), reference.has_value()) << i;
    if (!fast) {
      ++faults;
      continue;
    }
    ASSERT_EQ(fast->red, reference->red) << i;
    ASSERT_EQ(fast->green, reference->green) << i;
    ASSERT_EQ(fast->blue, reference->blue) << i;
    // Counted by colour, not by branch: a lit face whose channels all truncate to 0 counts as
    // black.
    ++(fast->red == 0 && fast->green == 0 && fast->blue == 0 ? black : lit);
  }
  // Each kind of result was met often.
  EXPECT_GT(faults, 1000);
  EXPECT_GT(black, 1000);
  EXPECT_GT(lit, 1000);
}

}  // namespace
}  // namespace persplot
