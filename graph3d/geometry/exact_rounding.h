// Rounding of a * x + b to an integer without first rounding the sum to a
// double (private to geometry/).
#pragma once

#include <cstdint>

namespace graph3d {

// The nearest integer to the exact value of a * x + b, halves to even.
// A value outside the int32 range (or a NaN operand) is the
// invalid-operation fault.
std::int32_t RoundExactAffine(double a, double x, double b);

}  // namespace graph3d
