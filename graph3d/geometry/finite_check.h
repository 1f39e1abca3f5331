// Overflow check for the geometry's own arithmetic (private to geometry/).
#pragma once

#include "graph3d/fault.h"

namespace graph3d {

// The operands of the geometry are finite, so a result that is not finite
// comes from an intermediate beyond the double range: inf, or the NaN of
// inf - inf or 0 * inf after one. Both are the overflow fault.
inline double RequireFinite(double value) {
  if (value - value != 0.0) RaiseFault(FaultKind::kOverflow);
  return value;
}

}  // namespace graph3d
