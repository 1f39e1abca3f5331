// Compiles a formula of the modern language into the evaluators' program
// (postfix_program.h, run by EvaluatePoint and EvaluateBatch), and gives its
// parameters their values.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graph3d/expr/postfix_program.h"

namespace graph3d {

// A compiled formula whose parameters are still open: each parameter's
// slot waits for its value (code::kParameter), so that new values need no
// new compilation.
struct ModernFormula {
  PostfixProgram program;
  // The parameters the formula uses, in order of first use, in lower case
  // (names are alike in any case).
  std::vector<std::string> parameters;
};

// Orders names without regard to case.
struct NameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// Parameter values by name, in any case.
using ParameterValues = std::map<std::string, double, NameLess>;

// Compiles `formula` over `variables`: at most two names, the first read
// from x and the second from y (modern::kSurfaceVariables,
// modern::kParametricVariables). A name that is no variable, constant or
// function is a parameter. Returns "" and fills `compiled`, or the first
// fault as "column N: what" (in English, N counted from 1) and `compiled`
// means nothing. More than two variables is std::invalid_argument.
std::string CompileModernFormula(std::string_view formula,
                                 std::span<const std::string_view> variables,
                                 ModernFormula& compiled);

// `formula`'s program with every parameter's value from `values` (names
// the formula does not use are ignored), ready to evaluate. Returns "", or
// "parameter 'a' has no value" or "parameter 'a' is not a finite number"
// for the first parameter, in the formula's order, that has no good value;
// `program` then means nothing.
std::string BindParameters(const ModernFormula& formula,
                           const ParameterValues& values,
                           PostfixProgram& program);

}  // namespace graph3d
