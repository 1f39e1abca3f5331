// Vector operations: argument order, handedness, the overflow faults and the
// short-vector guard of the cosine.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "graph3d/fault.h"
#include "graph3d/geometry/vector.h"
#include "tests/support/faults.h"

namespace graph3d {
namespace {

// Exact comparison suits the callers, whose small whole numbers are held in doubles without
// rounding.
void ExpectPoint(Point3 expected, Point3 actual) {
  EXPECT_EQ(expected.x, actual.x);
  EXPECT_EQ(expected.y, actual.y);
  EXPECT_EQ(expected.z, actual.z);
}

using test::ExpectFault;

// The result is the way from the first point to the second, so swapping the arguments reverses it.
TEST(VecSubTest, SubtractsTheFirstArgumentFromTheSecond) {
  Point3 c;
  VecSub({1, 2, 3}, {4, 6, 8}, c);
  ExpectPoint({3, 4, 5}, c);
  VecSub({4, 6, 8}, {1, 2, 3}, c);
  ExpectPoint({-3, -4, -5}, c);
}

TEST(VecCrossTest, IsRightHanded) {
  struct Case {
    Point3 a, b, expected;
  };
  // x cross y is z, and swapping the two turns the sign. The row with equal vectors covers
  // parallel input, which gives the zero vector and no fault.
  const std::vector<Case> cases = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
      {{1, 2, 3}, {1, 2, 3}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Point3 result;
    VecCross(c.a, c.b, result);
    ExpectPoint(c.expected, result);
  }
}

TEST(VecDotTest, SumsTheProducts) {
  EXPECT_EQ(12.0, VecDot({1, 2, 3}, {4, -5, 6}));
}

// A caller may pass the same variable as input and output. The cross product is the harder case:
// its y and z need the x of both inputs, so storing the new x too early would spoil them.
TEST(VecResultTest, MayBeWrittenIntoAnInput) {
  const Point3 a{1, 2, 3};
  const Point3 b{4, 5, 7};
  Point3 expected;
  Point3 into_a = a;
  Point3 into_b = b;
  VecSub(a, b, expected);
  VecSub(into_a, b, into_a);
  VecSub(a, into_b, into_b);
  ExpectPoint(expected, into_a);
  ExpectPoint(expected, into_b);

  VecCross(a, b, expected);
  // The subtractions above have overwritten both copies, so they must be refilled before the cross
  // products.
  into_a = a;
  into_b = b;
  VecCross(into_a, b, into_a);
  VecCross(a, into_b, into_b);
  ExpectPoint(expected, into_a);
  ExpectPoint(expected, into_b);
}

TEST(VecLengthTest, IsTheRootOfTheSumOfSquares) {
  EXPECT_EQ(13.0, VecLength({3, 4, 12}));
  EXPECT_EQ(0.0, VecLength({0, 0, 0}));
}

// A length that fits a double must not fault because x^2 + y^2 + z^2 does
// not: cells with values near 1e200 still get their normals' lengths.
TEST(VecLengthTest, SurvivesAnOverflowingSumOfSquares) {
  EXPECT_EQ(1.4142135623730951e200, VecLength({1e200, 1e200, 0}));
  EXPECT_EQ(1.4142135623730951e200, VecLength({0, -1e200, 1e200}));
  // A power of two scales without rounding, so the length must be exactly 13 * big, although the
  // squares near 2^1200 are far beyond a double's 2^1024.
  const double big = std::ldexp(1.0, 600);
  EXPECT_EQ(13.0 * big, VecLength({3 * big, 4 * big, 12 * big}));
  // The root of 3 times 1e308 still lies below the largest double, about 1.80e308, so this must be
  // a length and not a fault.
  EXPECT_EQ(1.7320508075688772e308, VecLength({1e308, 1e308, 1e308}));
  const double max = std::numeric_limits<double>::max();
  EXPECT_EQ(max, VecLength({max, 0, 0}));
  EXPECT_EQ(max, VecLength({0, 0, -max}));
}

// Nor may a nonzero vector get length 0 because its squares underflowed.
TEST(VecLengthTest, SurvivesAnUnderflowingSumOfSquares) {
  // The squares are around 2^-1400, below the smallest double of 2^-1074, and would all become 0
  // if summed directly.
  const double tiny = std::ldexp(1.0, -700);
  EXPECT_EQ(13.0 * tiny, VecLength({3 * tiny, -4 * tiny, 12 * tiny}));
  EXPECT_EQ(1e-200, VecLength({0, 1e-200, 0}));
  const double smallest = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(smallest, VecLength({smallest, 0, 0}));
  // Squares just below the normal range must not lose their last bits.
  const double near_limit = std::ldexp(1.0 + std::ldexp(1.0, -52), -512);
  // The square is near 2^-1024, in the subnormal range, where fewer bits are kept. A direct root
  // would lose the final 2^-52 part.
  EXPECT_EQ(near_limit, VecLength({near_limit, 0, 0}));
}

TEST(VecFaultTest, ResultsBeyondTheDoubleRangeAreOverflows) {
  const double max = std::numeric_limits<double>::max();
  Point3 out;
  // Every component fits, but the length is 1.5e308 * 1.414 = 2.12e308.
  ExpectFault(FaultKind::kOverflow,
              [] { VecLength({1.5e308, 1.5e308, 0}); });
  ExpectFault(FaultKind::kOverflow, [=] { VecLength({max, max, max}); });
  ExpectFault(FaultKind::kOverflow,
              [] { VecDot({1e200, 0, 0}, {1e200, 0, 0}); });
  // inf - inf inside the sum is still an overflow, not a NaN result.
  ExpectFault(FaultKind::kOverflow,
              [] { VecDot({1e200, 1e200, 0}, {1e200, -1e200, 0}); });
  ExpectFault(FaultKind::kOverflow,
              [&] { VecSub({-max, 0, 0}, {max, 0, 0}, out); });
  ExpectFault(FaultKind::kOverflow,
              [&] { VecCross({0, 1e200, 0}, {0, 0, 1e200}, out); });
  // The vectors are parallel and their true product is zero, yet each term of x is 1e400 and the
  // difference is inf - inf. That must be reported as an overflow as well.
  ExpectFault(FaultKind::kOverflow,
              [&] { VecCross({0, 1e200, 1e200}, {0, 1e200, 1e200}, out); });
}

TEST(VecCosAngleTest, IsTheCosineOfTheAngle) {
  struct Case {
    Point3 a, b;
    double expected;
  };
  // The lengths must cancel out, as with 2 and 3 in the first row, and swapping the arguments must
  // not matter. The fourth pair is perpendicular: -2 + 2 + 0 = 0.
  const std::vector<Case> cases = {
      {{2, 0, 0}, {-3, 0, 0}, -1.0},
      {{1, 1, 0}, {1, 0, 0}, 0.7071067811865475},
      {{1, 0, 0}, {1, 1, 0}, 0.7071067811865475},
      {{1, 2, 0}, {-2, 1, 5}, 0.0},
      {{0, 0, 4}, {0, 0, 0.5}, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.expected, VecCosAngle(c.a, c.b));
  }
}

TEST(VecCosAngleTest, ShortVectorsGiveZero) {
  const double threshold = 1e-25;
  // The largest double under the threshold, which pins the comparison to the last bit: this length
  // gives 0, and the threshold itself gives a real cosine.
  const double below = std::nextafter(threshold, 0.0);
  struct Case {
    Point3 a, b;
    double expected;
  };
  // One short vector on either side is enough for 0. The result is the same as for a right angle,
  // so a caller cannot tell the two apart by it.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {1, 2, 3}, 0.0},
      {{1, 2, 3}, {0, 0, 0}, 0.0},
      {{1e-26, 0, 0}, {1, 0, 0}, 0.0},
      {{1, 0, 0}, {0, -1e-26, 0}, 0.0},
      {{below, 0, 0}, {1, 0, 0}, 0.0},
      {{1, 0, 0}, {0, 0, below}, 0.0},
      {{1e-200, 1e-200, 1e-200}, {1, 1, 1}, 0.0},
      // A length equal to the threshold passes the guard.
      {{threshold, 0, 0}, {1, 0, 0}, 1.0},
      {{0, 0, -2}, {0, 0, threshold}, -1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, VecCosAngle(c.a, c.b));
  }
}

TEST(VecCosAngleTest, DoesNotLookAtTheSecondVectorWhenTheFirstIsShort) {
  // The second vector's length would overflow.
  EXPECT_EQ(0.0, VecCosAngle({0, 0, 0}, {1.5e308, 1.5e308, 0}));
  // The same second vector with a usable first one does fault, which shows that the 0 above comes
  // from returning before the second length is taken.
  ExpectFault(FaultKind::kOverflow,
              [] { VecCosAngle({1, 0, 0}, {1.5e308, 1.5e308, 0}); });
}

}  // namespace
}  // namespace graph3d
