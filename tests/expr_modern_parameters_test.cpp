// The modern language's parameters: which names are parameters, binding
// their values into a compiled formula again and again, and the errors of
// a parameter without a good value.
#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>
#include <vector>

#include "graph3d/expr/batch_evaluator.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/modern_compiler.h"
#include "graph3d/expr/modern_language.h"
#include "tests/support/formula_case.h"

namespace graph3d {
namespace {

using test::PrintTo;

// The variables belong to the case because they decide what counts as a parameter: "u*v + x" has
// the parameters u and v over kXY, but only x over kUV.
struct FoundCase {
  std::string formula;
  std::span<const std::string_view> variables;
  std::vector<std::string> parameters;
};

class ModernParametersFound : public ::testing::TestWithParam<FoundCase> {};

// The vectors are compared whole, so a wrong order, a name listed twice or a capital left standing
// fails. Names fold to lower case before they are matched: "B*x + a + b" meets b, then a, then b
// again, and gives {"b", "a"}.
TEST_P(ModernParametersFound, InOrderOfFirstUse) {
  ModernFormula compiled;
  ASSERT_EQ(CompileModernFormula(GetParam().formula, GetParam().variables,
                                 compiled),
            "");
  EXPECT_EQ(compiled.parameters, GetParam().parameters);
}

const auto kXY = std::span(modern::kSurfaceVariables);
const auto kUV = std::span(modern::kParametricVariables);

// A name is read whole: sinx is one parameter, not sin applied to x, and e2 is not the constant e
// followed by a 2.
INSTANTIATE_TEST_SUITE_P(
    Names, ModernParametersFound,
    ::testing::Values(
        FoundCase{"a*x + b", kXY, {"a", "b"}},
        FoundCase{"B*x + a + b", kXY, {"b", "a"}},
        FoundCase{"Alpha + alpha + ALPHA_2", kXY, {"alpha", "alpha_2"}},
        FoundCase{"x + Y + pi + E + sin(x) + min(x, y)", kXY, {}},
        // The classic language's letters that were always 0.
        FoundCase{"k*n + r + s + t + z", kXY, {"k", "n", "r", "s", "t", "z"}},
        FoundCase{"sinx + e2 + xy", kXY, {"sinx", "e2", "xy"}},
        FoundCase{"u*v + x", kXY, {"u", "v"}},
        FoundCase{"u*v + x", kUV, {"x"}}));

// Parameters take their values without compiling the formula again.
TEST(ModernParameters, BindingAgainGivesNewValues) {
  ModernFormula compiled;
  ASSERT_EQ(CompileModernFormula("a*x + B^2", modern::kSurfaceVariables,
                                 compiled),
            "");
  FormulaVariables vars;
  vars.VarX = 3.0;
  struct Binding {
    ParameterValues values;
    double expected;
  };
  // With x = 3 the rows give 2*3 + (-1)^2 = 7 and -1*3 + 0.5^2 = -2.75, both exact in binary, so
  // equality needs no tolerance. The second row spells its names in capitals and adds one the
  // formula lacks; binding accepts both.
  const Binding bindings[] = {
      {{{"a", 2.0}, {"b", -1.0}}, 7.0},
      {{{"A", -1.0}, {"B", 0.5}, {"unused", 9.0}}, -2.75},
  };
  for (const Binding& binding : bindings) {
    // Each binding fills a fresh program from the one compiled formula, so nothing of the first
    // row's values can carry over to the second.
    PostfixProgram program;
    ASSERT_EQ(BindParameters(compiled, binding.values, program), "");
    double value = 0.0;
    ASSERT_EQ(EvaluatePoint(program, vars, value), Outcome::kValue);
    EXPECT_EQ(value, binding.expected);
  }
}

struct MissingCase {
  ParameterValues values;
  std::string error;
};

class ModernParameterMissing : public ::testing::TestWithParam<MissingCase> {};

// The formula's order b, a, c decides which parameter is named, not the alphabet and not the order
// in which the values are given.
TEST_P(ModernParameterMissing, NamesTheFirstInTheFormula) {
  ModernFormula compiled;
  ASSERT_EQ(CompileModernFormula("b*x + a + c", modern::kSurfaceVariables,
                                 compiled),
            "");
  PostfixProgram program;
  EXPECT_EQ(BindParameters(compiled, GetParam().values, program),
            GetParam().error);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A missing value and a value that is infinite or NaN get different messages. With no values at
// all, b, a and c are all missing and only b is named.
INSTANTIATE_TEST_SUITE_P(
    Values, ModernParameterMissing,
    ::testing::Values(
        MissingCase{{}, "parameter 'b' has no value"},
        MissingCase{{{"b", 1.0}, {"c", 1.0}}, "parameter 'a' has no value"},
        MissingCase{{{"b", 1.0}, {"a", 2.0}}, "parameter 'c' has no value"},
        MissingCase{{{"b", kInf}, {"a", 2.0}, {"c", 1.0}},
                    "parameter 'b' is not a finite number"},
        MissingCase{{{"b", 1.0}, {"a", kNaN}, {"c", 1.0}},
                    "parameter 'a' is not a finite number"}));

// A program whose parameters were never bound gives no value anywhere.
TEST(ModernParameters, UnboundProgramHasNoValue) {
  ModernFormula compiled;
  ASSERT_EQ(CompileModernFormula("a + x", modern::kSurfaceVariables, compiled),
            "");
  FormulaVariables vars;
  double value = 0.0;
  EXPECT_EQ(EvaluatePoint(compiled.program, vars, value),
            Outcome::kBadExpression);
  // The batch form is built from the same unbound program and has to report the failure too, so
  // that both ways of evaluating agree.
  const BatchProgram batch(compiled.program);
  EXPECT_TRUE(batch.EndsBadExpression());
}

}  // namespace
}  // namespace graph3d
