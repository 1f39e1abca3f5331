#include "graph3d/geometry/exact_rounding.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "graph3d/fault.h"

namespace graph3d {
namespace {

// Beyond this the value cannot round into int32; below it an integer plus
// one half is a double, so the tie test below is exact.
constexpr double kFarOutsideInt32 = 4294967296.0;  // 2^32

// Below this a product's rounding error may itself underflow, so a*x is no
// longer exactly the sum of fma's two parts.
constexpr double kTwoProductExactFloor = 0x1p-960;

// Knuth's TwoSum: hi + lo == x + y exactly, hi = fl(x + y).
void TwoSum(double x, double y, double& hi, double& lo) {
  hi = x + y;
  const double y_virtual = hi - x;
  const double x_virtual = hi - y_virtual;
  lo = (x - x_virtual) + (y - y_virtual);
}

// Sign (-1, 0, +1) of the exact sum of the terms. Grows a nonoverlapping
// expansion term by term (Shewchuk's Grow-Expansion); its largest nonzero
// component, the last one, carries the sign of the whole sum.
template <std::size_t N>
int ExactSumSign(const std::array<double, N>& terms) {
  std::array<double, N> expansion{};
  std::size_t length = 0;
  for (const double term : terms) {
    double carry = term;
    for (std::size_t i = 0; i < length; ++i) {
      double low;
      TwoSum(carry, expansion[i], carry, low);
      expansion[i] = low;
    }
    expansion[length++] = carry;
  }
  for (std::size_t i = length; i-- > 0;) {
    if (expansion[i] > 0.0) return 1;
    if (expansion[i] < 0.0) return -1;
  }
  return 0;
}

int Sign(double v) { return (v > 0.0) - (v < 0.0); }

// Sign of the exact a*x + b - r, where r = fl(a*x + b) is a half-integer
// (so 0.5 <= |r| <= 2^32).
int SignOfRoundingResidue(double a, double x, double b, double r) {
  const double product = a * x;
  if (std::fabs(product) < kTwoProductExactFloor) {
    // b is then within a hair of r, so both are multiples of 2^-54 and
    // b - r is either 0 or far larger than the product; fl(b - r) keeps its
    // sign exactly.
    const double difference = b - r;
    if (difference != 0.0) return Sign(difference);
    return Sign(a) * Sign(x);
  }
  const double product_error = std::fma(a, x, -product);
  return ExactSumSign(std::array<double, 4>{product_error, product, b, -r});
}

// The nearest integer to v, halves to even, for |v| <= 2^32: adding and
// taking away 2^52 leaves no bits below the units, and the addition rounds
// as nearbyint does. Plain arithmetic, so no library call on the hot path.
double RoundHalfEven(double v) {
  constexpr double kNoFraction = 0x1p52;
  return std::copysign((std::fabs(v) + kNoFraction) - kNoFraction, v);
}

}  // namespace

std::int32_t RoundExactAffine(double a, double x, double b) {
  // fma rounds the exact value once; rounding is monotonic, so the nearest
  // integer to r is the nearest to the exact value unless r itself landed
  // on a half-integer that the exact value misses.
  const double r = std::fma(a, x, b);
  if (!(std::fabs(r) <= kFarOutsideInt32)) {
    RaiseFault(FaultKind::kInvalidOperation);
  }
  double nearest = RoundHalfEven(r);
  if (std::fabs(r - nearest) == 0.5) {  // exact: |r| <= 2^32
    const int side = SignOfRoundingResidue(a, x, b, r);
    if (side != 0) nearest = side > 0 ? r + 0.5 : r - 0.5;
  }
  // The int32 range test of RoundToInt32, for a value already integral.
  if (!(nearest > -2147483649.0 && nearest < 2147483648.0)) {
    RaiseFault(FaultKind::kInvalidOperation);
  }
  return static_cast<std::int32_t>(nearest);
}

}  // namespace graph3d
