// What the one-point evaluator gives at one point, as a batch outcome: the
// reference the batch evaluator is compared with (tests and fuzz target).
#pragma once

#include <optional>
#include <string>

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/outcome.h"
#include "graph3d/expr/postfix_program.h"
#include "graph3d/expr/variables.h"
#include "graph3d/fault.h"

namespace graph3d::test {

struct ReferenceOutcome {
  Outcome outcome = Outcome::kValue;
  double value = 0.0;  // when the outcome is kValue
};

inline Outcome OutcomeOfMessage(const std::string& text) {
  for (int o = 0; o <= static_cast<int>(Outcome::kCancelled); ++o) {
    const char* message = MessageOf(static_cast<Outcome>(o));
    if (message != nullptr && text == message) return static_cast<Outcome>(o);
  }
  return Outcome::kCancelled;  // no evaluator message: fails any comparison
}

// f at (x, y) alone; nothing when a power on the way needs more than a few
// thousand multiplications (a flag set from the start stops it at its first
// look), which would make the comparison take seconds.
inline std::optional<ReferenceOutcome> Reference(const PostfixProgram& program,
                                                 FormulaVariables vars,
                                                 double x, double y) {
  static CancelFlag longPowersStop;
  longPowersStop.Cancel();
  vars.VarX = x;
  vars.VarY = y;
  std::string errorText;
  try {
    const double value =
        EvaluateProgram(vars, program, errorText, &longPowersStop);
    if (errorText.empty()) return ReferenceOutcome{Outcome::kValue, value};
    return ReferenceOutcome{OutcomeOfMessage(errorText), 0.0};
  } catch (const FloatingPointFault& fault) {
    return ReferenceOutcome{FaultOutcome(fault.kind()), 0.0};
  } catch (const EvaluationCancelled&) {
    return std::nullopt;
  }
}

}  // namespace graph3d::test
