/*
 * Checks the functions that turn bad floating-point results into faults: a division, a test of a
 * finished result, and two conversions to 32-bit integers. Good values come back unchanged or
 * converted, and bad ones throw a FloatingPointFault. FaultText runs a lambda and gives the
 * message of its fault, so the wording can be compared too.
 */
#include "graph3d/fault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/support/faults.h"

namespace graph3d {
namespace {

using test::FaultText;

// Zero by zero is an invalid operation, not a division by zero. The quotient 1e308 / 1e-10 would
// be 1e318, beyond a double, so it overflows although both operands are finite.
TEST(Fault, MessagesAreTheRuntimeTexts) {
  EXPECT_EQ(FaultText([] { CheckedDivide(1.0, 0.0); }),
            "Floating point division by zero");
  EXPECT_EQ(FaultText([] { CheckedDivide(0.0, 0.0); }),
            "Invalid floating point operation");
  EXPECT_EQ(FaultText([] { CheckedDivide(1e308, 1e-10); }),
            "Floating point overflow");
  EXPECT_EQ(FaultText([] { CheckResult(std::nan("")); }),
            "Invalid floating point operation");
  EXPECT_EQ(FaultText([] { CheckResult(-HUGE_VAL); }),
            "Floating point overflow");
  EXPECT_EQ(CheckResult(-2.5), -2.5);
}

TEST(Fault, RoundToInt32HalvesToEvenAndChecksTheRange) {
  EXPECT_EQ(RoundToInt32(2.5), 2);
  EXPECT_EQ(RoundToInt32(3.5), 4);
  EXPECT_EQ(RoundToInt32(-2.5), -2);
  EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
  // The smallest value is written as a difference because the literal 2147483648 does not fit an
  // int.
  EXPECT_EQ(RoundToInt32(-2147483648.4), -2147483647 - 1);
  EXPECT_THROW(RoundToInt32(2147483647.5), FloatingPointFault);
  EXPECT_THROW(RoundToInt32(-2147483648.6), FloatingPointFault);
  EXPECT_THROW(RoundToInt32(std::nan("")), FloatingPointFault);
}

// The fraction is dropped before the range is checked, so 2147483647.9 still fits while
// 2147483648.0 does not.
TEST(Fault, TruncToInt32TruncatesAndChecksTheRange) {
  EXPECT_EQ(TruncToInt32(30.9), 30);
  EXPECT_EQ(TruncToInt32(-2.7), -2);
  EXPECT_EQ(TruncToInt32(2147483647.9), 2147483647);
  EXPECT_EQ(TruncToInt32(-2147483648.9), -2147483647 - 1);
  EXPECT_EQ(FaultText([] { TruncToInt32(2147483648.0); }),
            "Invalid floating point operation");
  EXPECT_THROW(TruncToInt32(-2147483649.0), FloatingPointFault);
}

}  // namespace
}  // namespace graph3d
