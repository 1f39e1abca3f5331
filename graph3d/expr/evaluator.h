// Evaluates a postfix program at given values of the variables.
#pragma once

#include <cstdint>
#include <string>

#include "graph3d/expr/postfix_program.h"
#include "graph3d/expr/variables.h"

namespace graph3d {

// f at vars.VarX, vars.VarY (and the other variables). Returns at once,
// leaving `errorText` as it is, when it holds one of the compiler's two
// messages; otherwise clears it and sets it to the evaluator's message on a
// domain error (the result then means nothing). Overflow and out-of-range
// conversions raise FloatingPointFault. Allocates nothing on success.
double EvaluateProgram(const FormulaVariables& vars,
                       const PostfixProgram& program, std::string& errorText);

// x to the power n by |n| multiplications (reciprocal for n < 0; the
// reciprocal of a product that has become 0 is the division fault).
double IntPower(std::int32_t n, double x);

// n! for n >= 0 in 32-bit arithmetic; above 12 the products wrap modulo 2^32.
std::int32_t Factorial(std::int32_t n);

}  // namespace graph3d
