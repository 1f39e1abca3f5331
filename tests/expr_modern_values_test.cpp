// The modern language's values against the C library, computed the way
// the language defines them, bit for bit; and how evaluation ends where a
// point has no value.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "graph3d/expr/outcome.h"
#include "tests/support/formula_case.h"
#include "tests/support/modern_evaluation.h"

namespace graph3d {
namespace {

using test::EvaluateModern;
using test::PrintTo;

// The C library's results as this machine computes them, not as the
// compiler would fold them.
double Opaque(double value) {
  // Reading a volatile forces a real load, so the compiler cannot know the value and has to leave
  // the library calls that use it to run time.
  volatile double copy = value;
  return copy;
}

// 1.5 and -0.5 are exact in binary, and so are simple results such as 1.5*1.5 - 0.5 = 1.75.
// Expected values built from these two constants pass through the library as the evaluator's do.
const double kX = Opaque(1.5);
const double kY = Opaque(-0.5);

struct ValueCase {
  std::string formula;
  double value;  // at x = 1.5, y = -0.5
};

class ModernValue : public ::testing::TestWithParam<ValueCase> {};

// Bits are compared because == takes 0.0 and -0.0 as equal. The cases rely on the difference:
// sign(-0) must give 0.0, mod(-6, 3) gives 0.0 and mod(6, -3) gives -0.0. The outcome is asserted
// first, since without a value there is nothing to compare.
TEST_P(ModernValue, SameBitsAsTheLibrary) {
  double value = 0.0;
  ASSERT_EQ(EvaluateModern(GetParam().formula, kX, kY, value), Outcome::kValue);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(value),
            std::bit_cast<std::uint64_t>(GetParam().value))
      << value << " against " << GetParam().value;
}

// Blanks, tabs and line ends may stand around tokens. A number may lack digits on one side of its
// point, so ".5 + 5." is 5.5, and 1e-400, too small for a double, becomes 0 without an error,
// unlike a number that is too large.
INSTANTIATE_TEST_SUITE_P(
    BlanksAndNumbers, ModernValue,
    ::testing::Values(ValueCase{" x ^ 2 + y ", kX * kX + kY},
                      ValueCase{"\tx*y\n", kX * kY},
                      ValueCase{"2.5e-3", 2.5e-3}, ValueCase{"1E5", 1e5},
                      ValueCase{"1e+2 * x", 100 * kX},
                      ValueCase{"4.5E-1", 0.45}, ValueCase{".5 + 5.", 5.5},
                      ValueCase{"007.50", 7.5}, ValueCase{"1e-400", 0.0},
                      ValueCase{"e", std::numbers::e},
                      ValueCase{"PI * E", std::numbers::pi * std::numbers::e},
                      ValueCase{"X + Y", kX + kY}));

// A sign after an operator; the classic language's binding otherwise.
INSTANTIATE_TEST_SUITE_P(
    Signs, ModernValue,
    ::testing::Values(ValueCase{"x*-y", kX * -kY},
                      ValueCase{"x^-2", 1.0 / (kX * kX)},
                      ValueCase{"2^-y^2", std::exp(-(kY * kY) * std::log(Opaque(2.0)))},
                      ValueCase{"x - -y", kX - -kY},
                      ValueCase{"-x^2", -(kX * kX)},
                      ValueCase{"2^3^2", 64.0}));

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The number 0.49999999999999994 is
// the largest double below one half; adding 0.5 to it rounds to 1, so an implementation by floor(x
// + 0.5) would fail here. log10(1e-16) has a value although ln(1e-16) is refused, so the two do
// not share a lower limit. With several arguments min works from the left: 3 and 1.5 give 1.5,
// then -0.5, and 2 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    NewFunctions, ModernValue,
    ::testing::Values(
        ValueCase{"floor(-2.5)", -3.0}, ValueCase{"ceil(-2.5)", -2.0},
        ValueCase{"round(2.5)", 3.0}, ValueCase{"round(-2.5)", -3.0},
        ValueCase{"round(0.49999999999999994)", 0.0},
        ValueCase{"sign(y)", -1.0}, ValueCase{"sign(0)", 0.0},
        ValueCase{"sign(-0)", 0.0}, ValueCase{"sign(x)", 1.0},
        ValueCase{"sinh(x)", std::sinh(kX)},
        ValueCase{"cosh(y)", std::cosh(kY)},
        ValueCase{"tanh(x)", std::tanh(kX)},
        ValueCase{"log10(x)", std::log10(kX)},
        ValueCase{"log10(1e-16)", -16.0},
        ValueCase{"log2(x)", std::log2(kX)},
        // Exact for a whole number's cube, where the library is not.
        ValueCase{"cbrt(-27)", -3.0}, ValueCase{"cbrt(x)", std::cbrt(kX)},
        ValueCase{"min(x, y)", kY}, ValueCase{"min(3, x, y, 2)", kY},
        ValueCase{"max(x, y, 2)", 2.0},
        ValueCase{"atan2(y, x)", std::atan2(kY, kX)},
        ValueCase{"atan2(0, -1)", std::numbers::pi},
        ValueCase{"hypot(x, y)", std::hypot(kX, kY)},
        ValueCase{"hypot(3, 4)", 5.0}));

// Floored: the result has the divisor's sign, a zero too.
INSTANTIATE_TEST_SUITE_P(
    Mod, ModernValue,
    ::testing::Values(ValueCase{"mod(7, 3)", 1.0}, ValueCase{"mod(-7, 3)", 2.0},
                      ValueCase{"mod(7, -3)", -2.0},
                      ValueCase{"mod(-7, -3)", -1.0},
                      ValueCase{"mod(x, 1)", 0.5}, ValueCase{"mod(-x, 1)", 0.5},
                      ValueCase{"mod(-6, 3)", 0.0}, ValueCase{"mod(6, -3)", -0.0}));

// A comparison yields the number 1 or 0, so it can be added up: (x < y) + (x > y) is 0 + 1. It
// binds more loosely than arithmetic: x + 1 < y * 2 + 4 compares 2.5 with 3 and gives 1.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, ModernValue,
    ::testing::Values(ValueCase{"x < y", 0.0}, ValueCase{"x > y", 1.0},
                      ValueCase{"x <= 1.5", 1.0}, ValueCase{"x >= 2", 0.0},
                      ValueCase{"x == 1.5", 1.0}, ValueCase{"x != 1.5", 0.0},
                      ValueCase{"x + 1 < y * 2 + 4", 1.0},
                      ValueCase{"(x < y) + (x > y)", 1.0}));

// The classic functions keep the classic language's way of computing:
// arcsin through arctan, tan as sin over cos, powers by multiplying or
// through exp and ln.
INSTANTIATE_TEST_SUITE_P(
    ClassicFunctions, ModernValue,
    ::testing::Values(
        ValueCase{"arcsin(-y)", std::atan(-kY / std::sqrt(1.0 - kY * kY))},
        ValueCase{"arccos(y)",
                  1.5707963267948966 - std::atan(kY / std::sqrt(1.0 - 0.25))},
        ValueCase{"tan(x)", std::sin(kX) / std::cos(kX)},
        ValueCase{"arctan(x)", std::atan(kX)}, ValueCase{"ln(x)", std::log(kX)},
        ValueCase{"sqrt(x) + sqr(y) + abs(y)", std::sqrt(kX) + kY * kY + 0.5},
        ValueCase{"fa(5)", 120.0}, ValueCase{"x^0.5", std::exp(0.5 * std::log(kX))},
        ValueCase{"-4*exp(-x^2-y^2)",
                  -(4 * std::exp(-(kX * kX) - kY * kY))}));

// Only the branch taken is evaluated; any value but 0 holds.
INSTANTIATE_TEST_SUITE_P(
    If, ModernValue,
    ::testing::Values(ValueCase{"if(x > 0, ln(x), 0)", std::log(kX)},
                      ValueCase{"if(y > 0, ln(y), 0)", 0.0},
                      ValueCase{"if(y, 1, 2)", 1.0},
                      ValueCase{"if(0, 1/0, 2)", 2.0},
                      ValueCase{"if(y < 0, sqrt(-y), sqrt(y))", std::sqrt(0.5)},
                      ValueCase{"if(y < 0, -1, if(y == 0, 0, 1))", -1.0},
                      ValueCase{"2 * if(x > 1, x, y) + 1", 2 * kX + 1}));

// Outcome and message are both kept because different outcomes can share a text: kDivisionByZero
// and kDivisionByZeroFault both say "division by zero", and only the first field tells them apart.
struct OutcomeCase {
  std::string formula;
  Outcome outcome;  // at x = 1.5, y = -0.5
  const char* message;
};

class ModernOutcome : public ::testing::TestWithParam<OutcomeCase> {};

// The number left in value is not looked at, since these outcomes mean that the point has none.
// EXPECT_STREQ compares the characters; EXPECT_EQ would compare the pointers.
TEST_P(ModernOutcome, EndsWithItsEnglishMessage) {
  double value = 0.0;
  const Outcome outcome = EvaluateModern(GetParam().formula, kX, kY, value);
  EXPECT_EQ(outcome, GetParam().outcome);
  EXPECT_STREQ(ModernMessageOf(outcome), GetParam().message);
}

// Some limits are wider than exact zero: a divisor of 1e-16 counts as zero in mod, 1e-16 is too
// small for ln, and tan(pi/2) is undefined although the cosine of the rounded pi/2 is about 6e-17.
// Overflow is judged by the result: hypot(1.5e308, 1.5e308) would be about 2.1e308, above the
// largest double of about 1.8e308. In (1e-10)^-40 the positive power, 1e-400, is below the
// smallest double, so its reciprocal divides by zero. 2^1e10 ends as an invalid operation, not as
// an overflow.
INSTANTIATE_TEST_SUITE_P(
    Holes, ModernOutcome,
    ::testing::Values(
        OutcomeCase{"sqrt(y)", Outcome::kNegativeSqrtArgument,
                    "square root of a negative number"},
        OutcomeCase{"x / 0", Outcome::kDivisionByZero, "division by zero"},
        OutcomeCase{"mod(x, 1e-16)", Outcome::kDivisionByZero,
                    "division by zero"},
        OutcomeCase{"ln(1e-16)", Outcome::kBadLogArgument,
                    "logarithm of 0 or a negative number"},
        OutcomeCase{"log10(0)", Outcome::kBadLogArgument,
                    "logarithm of 0 or a negative number"},
        OutcomeCase{"log2(y)", Outcome::kBadLogArgument,
                    "logarithm of 0 or a negative number"},
        OutcomeCase{"tan(pi/2)", Outcome::kUndefinedTangent,
                    "tangent where cos is 0"},
        OutcomeCase{"arcsin(x)", Outcome::kBadArcSinArgument,
                    "arcsin of a number beyond -1..1"},
        OutcomeCase{"arccos(-x)", Outcome::kBadArcCosArgument,
                    "arccos of a number beyond -1..1"},
        OutcomeCase{"fa(x)", Outcome::kBadFactorialArgument,
                    "factorial of a negative or fractional number"},
        OutcomeCase{"0^y", Outcome::kBadPowerBase,
                    "power of a base near 0 with a negative exponent, or of a "
                    "negative base with a fractional one"},
        OutcomeCase{"sinh(1000)", Outcome::kOverflowFault,
                    "floating-point overflow"},
        OutcomeCase{"cosh(-1000)", Outcome::kOverflowFault,
                    "floating-point overflow"},
        OutcomeCase{"hypot(1.5e308, 1.5e308)", Outcome::kOverflowFault,
                    "floating-point overflow"},
        OutcomeCase{"10^400", Outcome::kOverflowFault,
                    "floating-point overflow"},
        OutcomeCase{"2^1e10", Outcome::kInvalidOperationFault,
                    "invalid floating-point operation"},
        OutcomeCase{"(1e-10)^-40", Outcome::kDivisionByZeroFault,
                    "division by zero"},
        // The branch taken gives its message.
        OutcomeCase{"if(x > 0, sqrt(y), 0)", Outcome::kNegativeSqrtArgument,
                    "square root of a negative number"}));

}  // namespace
}  // namespace graph3d
