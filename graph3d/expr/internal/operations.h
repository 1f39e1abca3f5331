// The evaluator's operations on one value, shared by the one-point and the
// batch evaluator so that both give the same bits and the same outcome
// (internal to expr/). Each returns kValue with the result written, or the
// message or fault that ends the evaluation there; none throws.
#pragma once

#include <cmath>
#include <cstdint>

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/internal/int_arithmetic.h"
#include "graph3d/expr/language.h"
#include "graph3d/expr/outcome.h"

namespace graph3d::operation {

// Operands below this magnitude count as zero for division, the base of a
// power, the logarithm and the cosine of the tangent.
inline constexpr double kTiny = 1e-15;

// Powers with a whole exponent up to this magnitude, by far the most common
// ones (x^2 and its kin), skip the rounding call.
inline constexpr double kSmallExponent = 16.0;

// The fault of a result that is not finite: NaN is an invalid operation,
// +-inf an overflow.
inline Outcome FaultOfResult(double result) {
  return result != result ? Outcome::kInvalidOperationFault
                          : Outcome::kOverflowFault;
}

inline bool IsFinite(double result) { return result - result == 0.0; }

inline Outcome Checked(double result, double& out) {
  if (!IsFinite(result)) return FaultOfResult(result);
  out = result;
  return Outcome::kValue;
}

inline Outcome Divide(double a, double b, double& out) {
  if (std::fabs(b) < kTiny) return Outcome::kDivisionByZero;
  return Checked(a / b, out);
}

// The nearest 32-bit integer, halves to even; false outside the range or for
// NaN (the invalid-operation fault).
inline bool RoundsToInt32(double value, std::int32_t& n) {
  const double rounded = std::nearbyint(value);
  if (!(rounded > -2147483649.0 && rounded < 2147483648.0)) return false;
  n = static_cast<std::int32_t>(rounded);
  return true;
}

// x^n for 0 < |n| <= kSmallExponent: the products of IntPowerOf without its
// early stops, which give the same bits. The first product that is not
// finite stays so to the end, so checking the last one is enough.
inline Outcome SmallIntPower(int n, double x, double& out) {
  const int count = n < 0 ? -n : n;
  double product = x;  // 1.0 * x
  for (int done = 1; done < count; ++done) product = product * x;
  if (!IsFinite(product)) return FaultOfResult(product);
  if (n > 0) {
    out = product;
    return Outcome::kValue;
  }
  if (product == 0.0) return Outcome::kDivisionByZeroFault;
  return Checked(1.0 / product, out);
}

inline Outcome Power(double a, double b, double& out,
                     const CancelFlag* cancel) {
  if (std::fabs(a) < kTiny && b < 0.0) return Outcome::kBadPowerBase;
  if (b >= -kSmallExponent && b <= kSmallExponent) {
    const int n = static_cast<int>(b);
    if (static_cast<double>(n) == b) {
      if (n == 0) {
        out = 1.0;
        return Outcome::kValue;
      }
      return SmallIntPower(n, a, out);
    }
  }
  std::int32_t n = 0;
  if (!RoundsToInt32(b, n)) return Outcome::kInvalidOperationFault;
  if (static_cast<double>(n) == b) return IntPowerOf(n, a, out, cancel);
  if (a < kTiny) return Outcome::kBadPowerBase;  // every negative base too
  return Checked(std::exp(b * std::log(a)), out);
}

inline Outcome Logarithm(double x, double& out) {
  if (x < kTiny) return Outcome::kBadLogArgument;
  out = std::log(x);
  return Outcome::kValue;
}

inline Outcome Tangent(double x, double& out) {
  const double cosine = std::cos(x);
  if (std::fabs(cosine) < kTiny) return Outcome::kUndefinedTangent;
  out = std::sin(x) / cosine;
  return Outcome::kValue;
}

inline Outcome SquareRoot(double x, double& out) {
  if (x < 0.0) return Outcome::kNegativeSqrtArgument;
  out = std::sqrt(x);
  return Outcome::kValue;
}

// arctan(x / sqrt(1 - x^2)) for |x| < 1; 1 - x^2 cannot round to 0 there.
inline double ArcSinInside(double x) {
  return std::atan(x / std::sqrt(1.0 - x * x));
}

inline Outcome ArcSin(double x, double& out) {
  if (std::fabs(x) > 1.0) return Outcome::kBadArcSinArgument;
  if (x == 1.0) {
    out = kHalfPi;
  } else if (x == -1.0) {
    out = -kHalfPi;
  } else {
    out = ArcSinInside(x);
  }
  return Outcome::kValue;
}

inline Outcome ArcCos(double x, double& out) {
  if (std::fabs(x) > 1.0) return Outcome::kBadArcCosArgument;
  if (x == 1.0) {
    out = 0.0;
  } else if (x == -1.0) {
    out = kPi;
  } else {
    out = kHalfPi - ArcSinInside(x);
  }
  return Outcome::kValue;
}

inline Outcome FactorialOf(double x, double& out) {
  if (x < 0.0) return Outcome::kBadFactorialArgument;
  std::int32_t n = 0;
  if (!RoundsToInt32(x, n)) return Outcome::kInvalidOperationFault;
  if (static_cast<double>(n) != x) return Outcome::kBadFactorialArgument;
  out = static_cast<double>(Factorial(n));
  return Outcome::kValue;
}

// The modern language's operations.

// On a tie the first operand: min(0, -0) is 0, min(-0, 0) is -0.
inline double Min(double a, double b) { return b < a ? b : a; }
inline double Max(double a, double b) { return a < b ? b : a; }

// A comparison's result.
inline double Truth(bool holds) { return holds ? 1.0 : 0.0; }

inline double Sign(double x) { return x > 0.0 ? 1.0 : x < 0.0 ? -1.0 : 0.0; }

// The floored remainder for a divisor of at least kTiny: it has the
// divisor's sign, a zero too. fmod is exact; adding the divisor back may
// round (mod(-1e-20, 1) is 1).
inline double ModuloOf(double a, double b) {
  double r = std::fmod(a, b);
  if (r != 0.0 && (r < 0.0) != (b < 0.0)) r += b;
  return r == 0.0 ? std::copysign(0.0, b) : r;
}

// A divisor that counts as zero for "/" does for mod too.
inline Outcome Modulo(double a, double b, double& out) {
  if (std::fabs(b) < kTiny) return Outcome::kDivisionByZero;
  out = ModuloOf(a, b);
  return Outcome::kValue;
}

// cbrt, exact for the cube of a whole number, which the C library may miss
// by an ulp (its cbrt(-27) is -3.0000000000000004). Cubes up to 2^51 are
// exact doubles, so equality means a true cube.
inline double CubeRoot(double x) {
  const double root = std::cbrt(x);
  const double whole = std::round(root);
  if (std::fabs(whole) <= 131072.0 && whole * whole * whole == x) return whole;
  return root;
}

// The new logarithms take every positive number (ln keeps its 1e-15).
inline Outcome Log10(double x, double& out) {
  if (!(x > 0.0)) return Outcome::kBadLogArgument;
  out = std::log10(x);
  return Outcome::kValue;
}

inline Outcome Log2(double x, double& out) {
  if (!(x > 0.0)) return Outcome::kBadLogArgument;
  out = std::log2(x);
  return Outcome::kValue;
}

}  // namespace graph3d::operation
