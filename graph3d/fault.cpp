#include "graph3d/fault.h"

#include <cmath>

namespace graph3d {

const char* FaultMessage(FaultKind kind) {
  switch (kind) {
    case FaultKind::kDivisionByZero:
      return "Floating point division by zero";
    case FaultKind::kOverflow:
      return "Floating point overflow";
    case FaultKind::kInvalidOperation:
      return "Invalid floating point operation";
  }
  return "Invalid floating point operation";
}

FloatingPointFault::FloatingPointFault(FaultKind kind)
    : std::runtime_error(FaultMessage(kind)), kind_(kind) {}

void RaiseFault(FaultKind kind) { throw FloatingPointFault(kind); }

namespace {
// Every double strictly between these bounds truncates into the int32 range.
constexpr double kBelowInt32Min = -2147483649.0;
constexpr double kAboveInt32Max = 2147483648.0;
}  // namespace

std::int32_t RoundToInt32(double value) {
  // nearbyint rounds halves to even in the default rounding mode; it is
  // exact, so the range test can follow it.
  const double rounded = std::nearbyint(value);
  if (!(rounded > kBelowInt32Min && rounded < kAboveInt32Max)) {
    RaiseFault(FaultKind::kInvalidOperation);
  }
  return static_cast<std::int32_t>(rounded);
}

std::int32_t TruncToInt32(double value) {
  if (!(value > kBelowInt32Min && value < kAboveInt32Max)) {
    RaiseFault(FaultKind::kInvalidOperation);
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace graph3d
