// What the one-point evaluator gives at one point, as a batch outcome: the
// reference the batch evaluator is compared with (tests and fuzz target).
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "graph3d/expr/batch_evaluator.h"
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

// Evaluates `program` at the points (allXs[i], allYs[i]) as one batch and
// each alone, and says the first difference: an outcome, a value's bits, or
// where and how the batch says it stopped. Nothing when they agree. Points
// whose one-point evaluation needs a long power loop are left out.
inline std::optional<std::string> BatchDifference(
    const PostfixProgram& program, const FormulaVariables& vars,
    const std::vector<double>& allXs, const std::vector<double>& allYs) {
  std::vector<double> xs, ys;
  std::vector<ReferenceOutcome> expected;
  for (std::size_t i = 0; i < allXs.size() && i < allYs.size(); ++i) {
    const std::optional<ReferenceOutcome> one =
        Reference(program, vars, allXs[i], allYs[i]);
    if (!one) continue;
    xs.push_back(allXs[i]);
    ys.push_back(allYs[i]);
    expected.push_back(*one);
  }
  const BatchProgram batch(program);
  BatchScratch scratch;
  std::vector<double> values(xs.size());
  std::vector<Outcome> outcomes(xs.size());
  const BatchStop stop =
      EvaluateBatch(batch, vars, xs, ys, values, outcomes, scratch);

  // Only when there is something to say: a stream is costly to set up,
  // and the fuzz targets call this for every input.
  const auto text = [](auto&&... parts) {
    std::ostringstream difference;
    difference.precision(17);
    (difference << ... << parts);
    return difference.str();
  };
  std::size_t firstFailure = xs.size();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const bool sameOutcome = outcomes[i] == expected[i].outcome;
    const bool sameValue =
        !sameOutcome || expected[i].outcome != Outcome::kValue ||
        std::bit_cast<std::uint64_t>(values[i]) ==
            std::bit_cast<std::uint64_t>(expected[i].value);
    if (!sameOutcome || !sameValue) {
      return text("at x = ", xs[i], ", y = ", ys[i], ": outcome ",
                  static_cast<int>(outcomes[i]), " value ", values[i],
                  " against outcome ", static_cast<int>(expected[i].outcome),
                  " value ", expected[i].value);
    }
    if (expected[i].outcome != Outcome::kValue && firstFailure == xs.size()) {
      firstFailure = i;
    }
  }
  const Outcome stopOutcome = firstFailure < xs.size()
                                  ? expected[firstFailure].outcome
                                  : Outcome::kValue;
  if (stop.index != firstFailure || stop.outcome != stopOutcome) {
    return text("stopped at ", stop.index, " with outcome ",
                static_cast<int>(stop.outcome), " against ", firstFailure,
                " with outcome ", static_cast<int>(stopOutcome));
  }
  return std::nullopt;
}

}  // namespace graph3d::test
