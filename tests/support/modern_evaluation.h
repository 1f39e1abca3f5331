// Compiling and evaluating a modern-language formula in one call, for
// tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/modern_compiler.h"
#include "graph3d/expr/modern_language.h"
#include "graph3d/expr/outcome.h"
#include "graph3d/expr/postfix_program.h"

namespace graph3d::test {

// The program of `formula` over x and y with its parameters bound; a
// compile or bind error fails the test.
inline PostfixProgram ModernProgram(const std::string& formula,
                                    const ParameterValues& values = {}) {
  ModernFormula compiled;
  const std::string error =
      CompileModernFormula(formula, modern::kSurfaceVariables, compiled);
  EXPECT_EQ(error, "") << formula;
  PostfixProgram program;
  EXPECT_EQ(BindParameters(compiled, values, program), "") << formula;
  return program;
}

// `formula` at (x, y) by the one-point evaluator.
inline Outcome EvaluateModern(const std::string& formula, double x, double y,
                              double& value,
                              const ParameterValues& values = {}) {
  FormulaVariables vars;
  vars.VarX = x;
  vars.VarY = y;
  return EvaluatePoint(ModernProgram(formula, values), vars, value);
}

}  // namespace graph3d::test
