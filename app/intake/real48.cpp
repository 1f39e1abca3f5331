#include "app/intake/real48.h"

#include <cmath>

#include "graph3d/fault.h"

namespace persplot {

double RoundToReal48(double value) {
  constexpr int kSignificandBits = 40;
  if (value == 0.0) return value;
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);  // 0.5 <= |f| < 1
  // Exact: scaling by a power of two, rounding to an integer, scaling back.
  const double significand =
      std::round(std::ldexp(fraction, kSignificandBits));
  const double rounded = std::ldexp(significand, exponent - kSignificandBits);
  if (std::fabs(rounded) >= std::ldexp(1.0, 127)) {
    graph3d::RaiseFault(graph3d::FaultKind::kOverflow);
  }
  if (std::fabs(rounded) < std::ldexp(1.0, -128)) return 0.0;
  return rounded;
}

}  // namespace persplot
