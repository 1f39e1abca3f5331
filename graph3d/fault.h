// Floating-point faults.
//
// A division by zero, an overflow of a double or an invalid operation ends
// the running plot (or field handler) with one of three fixed messages. The
// core raises them explicitly through the checked helpers below, at the few
// places where such a fault can arise; front ends catch them at the edge.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace graph3d {

enum class FaultKind { kDivisionByZero, kOverflow, kInvalidOperation };

class FloatingPointFault : public std::runtime_error {
 public:
  explicit FloatingPointFault(FaultKind kind);
  FaultKind kind() const { return kind_; }

 private:
  FaultKind kind_;
};

// The runtime's message for a fault: "Floating point division by zero",
// "Floating point overflow" or "Invalid floating point operation".
const char* FaultMessage(FaultKind kind);

[[noreturn]] void RaiseFault(FaultKind kind);

// The result of an operation on finite operands: +-inf is an overflow,
// NaN an invalid operation; a finite value passes unchanged.
inline double CheckResult(double result) {
  if (result - result != 0.0) {  // true exactly for inf and NaN
    RaiseFault(result != result ? FaultKind::kInvalidOperation
                                : FaultKind::kOverflow);
  }
  return result;
}

// a / b for finite a and b: a zero divisor is a division fault (an invalid
// operation when a is zero too); a quotient beyond the double range is an
// overflow.
inline double CheckedDivide(double a, double b) {
  if (b == 0.0) {
    RaiseFault(a == 0.0 ? FaultKind::kInvalidOperation
                        : FaultKind::kDivisionByZero);
  }
  return CheckResult(a / b);
}

// Nearest 32-bit integer, halves to even; outside the range (or NaN) is an
// invalid operation.
std::int32_t RoundToInt32(double value);

// Truncation toward zero to a 32-bit integer; outside the range (or NaN) is
// an invalid operation.
std::int32_t TruncToInt32(double value);

}  // namespace graph3d
