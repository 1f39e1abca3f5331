#include "graph3d/expr/internal/int_arithmetic.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace graph3d {
namespace {

// Multiplications between two looks at the cancel flag: a few microseconds.
constexpr std::uint32_t kPollInterval = 4096;

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

}  // namespace

Outcome IntPowerOf(std::int32_t n, double x, double& result,
                   const CancelFlag* cancel) {
  const std::uint32_t count = n < 0 ? 0u - static_cast<std::uint32_t>(n)
                                    : static_cast<std::uint32_t>(n);
  double product = 1.0;
  std::uint32_t done = 0;  // multiplications made or foreseen
  while (done < count) {
    if (done != 0 && IsCancelled(cancel)) return Outcome::kCancelled;
    const std::uint32_t pause = done + std::min(count - done, kPollInterval);
    for (; done < pause; ++done) {
      const double next = product * x;
      if (next - next != 0.0) {  // only products of a NaN or infinite x stay so
        return next != next ? Outcome::kInvalidOperationFault
                            : Outcome::kOverflowFault;
      }
      const std::uint32_t left = count - done - 1;
      if (next == 0.0) {
        // x is finite here, so 0 * x is a zero signed by x's sign.
        product = std::signbit(x) && left % 2 == 1 ? -next : next;
        done = count;
        break;
      }
      if (Bits(next) == Bits(product)) {
        done = count;
        break;
      }
      if (Bits(next) == Bits(-product)) {  // the next one flips it back
        product = left % 2 == 0 ? next : product;
        done = count;
        break;
      }
      product = next;
    }
  }
  if (n >= 0) {
    result = product;
    return Outcome::kValue;
  }
  if (product == 0.0) return Outcome::kDivisionByZeroFault;
  result = 1.0 / product;
  if (result - result != 0.0) return Outcome::kOverflowFault;
  return Outcome::kValue;
}

double IntPower(std::int32_t n, double x, const CancelFlag* cancel) {
  double result = 0.0;
  ThrowIfFaultOrCancelled(IntPowerOf(n, x, result, cancel));
  return result;
}

std::int32_t Factorial(std::int32_t n) {
  // Unsigned, so that products past 12! wrap modulo 2^32 as 32-bit signed
  // multiplications would, without overflow. Once 2^32 divides the product
  // it stays 0 (from 34! on).
  std::uint32_t product = 1;
  const std::uint32_t last = n < 2 ? 1u : static_cast<std::uint32_t>(n);
  for (std::uint32_t k = 2; k <= last && product != 0; ++k) product *= k;
  return static_cast<std::int32_t>(product);
}

}  // namespace graph3d
