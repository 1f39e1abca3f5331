/*
 * Pins down rounding a double to 40 significant bits, with the limits of the range at both ends.
 * Small magnitudes become zero without a fault, while large ones throw. Most inputs are built with
 * ldexp, so they are exact.
 */
#include "app/intake/real48.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graph3d/fault.h"

namespace persplot {
namespace {

TEST(RoundToReal48, KeepsFortyBitsOfSignificand) {
  EXPECT_EQ(RoundToReal48(0.1), 0.10000000000002274);
  EXPECT_EQ(RoundToReal48(-0.1), -0.10000000000002274);
  // Values that fit are unchanged.
  for (double exact : {0.0, 1.0, -3.5, 30.0, 2.25, 1099511627775.0}) {
    EXPECT_EQ(RoundToReal48(exact), exact) << exact;
  }
}

TEST(RoundToReal48, RoundsHalfwayAwayFromZero) {
  const double ulp40 = std::ldexp(1.0, -39);  // one unit in [1, 2)
  // The tie that tells the rules apart: rounding half to even would give 1.0 here.
  EXPECT_EQ(RoundToReal48(1.0 + ulp40 / 2), 1.0 + ulp40);
  EXPECT_EQ(RoundToReal48(-(1.0 + ulp40 / 2)), -(1.0 + ulp40));
  EXPECT_EQ(RoundToReal48(1.0 + 3 * ulp40 / 2), 1.0 + 2 * ulp40);
  EXPECT_EQ(RoundToReal48(1.0 + ulp40 / 4), 1.0);
}

TEST(RoundToReal48, RangeLimits) {
  EXPECT_EQ(RoundToReal48(std::ldexp(1.0, -129)), 0.0);
  EXPECT_EQ(RoundToReal48(1e-300), 0.0);
  EXPECT_EQ(RoundToReal48(std::ldexp(1.0, -128)), std::ldexp(1.0, -128));
  // Forty one-bits below 2^127: the unit there is 2^(126-39) = 2^87.
  const double largest = std::ldexp(1.0, 127) - std::ldexp(1.0, 87);
  EXPECT_EQ(RoundToReal48(largest), largest);
  EXPECT_THROW(RoundToReal48(std::ldexp(1.0, 127)), graph3d::FloatingPointFault);
  EXPECT_THROW(RoundToReal48(-1e300), graph3d::FloatingPointFault);
  // Just below 2^127 but rounding up to it cannot be held either.
  EXPECT_THROW(RoundToReal48(std::nextafter(std::ldexp(1.0, 127), 0.0)),
               graph3d::FloatingPointFault);
}

}  // namespace
}  // namespace persplot
