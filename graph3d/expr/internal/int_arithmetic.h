// The evaluator's integer power and factorial (internal to expr/; the tests
// include it).
#pragma once

#include <cstdint>

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/outcome.h"

namespace graph3d {

// x to the power n by |n| multiplications, each product rounded to a double,
// then the reciprocal for n < 0. The loop stops early only where the rest is
// certain: a product of +-0 stays zero (its sign flips with each negative
// factor left), an infinite product is the overflow fault at once, and a
// product that no longer changes, or only flips its sign, keeps doing so.
// The value, or the fault (a zero product's reciprocal is the division
// fault), or kCancelled once `cancel` is set; polled every few thousand
// multiplications.
Outcome IntPowerOf(std::int32_t n, double x, double& result,
                   const CancelFlag* cancel = nullptr);

// IntPowerOf that throws FloatingPointFault or EvaluationCancelled.
double IntPower(std::int32_t n, double x, const CancelFlag* cancel = nullptr);

// n! for n >= 0 in 32-bit arithmetic; above 12 the products wrap modulo 2^32.
std::int32_t Factorial(std::int32_t n);

}  // namespace graph3d
