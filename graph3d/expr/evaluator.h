// Evaluates a postfix program at given values of the variables, one point
// at a time. The batch evaluator (batch_evaluator.h) gives the same bits
// and outcomes for many points at once.
#pragma once

#include <string>

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/outcome.h"
#include "graph3d/expr/postfix_program.h"
#include "graph3d/expr/variables.h"

namespace graph3d {

// f at vars.VarX, vars.VarY (and the other variables).
//
// The error text is both an input and an output. On entry, if it holds one
// of the compiler's two messages ("Chybny vyraz", "Chybne cislo"), the
// program did not compile: nothing is evaluated, the text stays and 0 is
// returned. Any other text (an earlier evaluation's message) is cleared.
// On a domain error it is set to the evaluator's message and the value
// means nothing.
//
// Overflow and out-of-range conversions raise FloatingPointFault (the text
// is then empty); once `cancel` is set, a long power ends by throwing
// EvaluationCancelled. Allocates nothing on success.
double EvaluateProgram(const FormulaVariables& vars,
                       const PostfixProgram& program, std::string& errorText,
                       const CancelFlag* cancel = nullptr);

// f at vars.VarX, vars.VarY as an outcome, for callers that show their own
// texts (the modern language): kValue with `value` set, or the message or
// fault that ends the evaluation there, or kCancelled once `cancel` is set.
// Throws nothing and allocates nothing.
Outcome EvaluatePoint(const PostfixProgram& program,
                      const FormulaVariables& vars, double& value,
                      const CancelFlag* cancel = nullptr);

}  // namespace graph3d
