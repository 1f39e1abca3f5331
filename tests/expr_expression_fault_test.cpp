/*
 * Checks that FindExpressionFault explains a formula exactly when the language itself refuses it,
 * and names the right column and reason. LanguageVerdict compiles and evaluates each formula to
 * get the language's own answer. Each test asserts that answer first and only then looks at the
 * explanation, so a table row that is wrong about the language fails before the explanation is
 * judged. Refused formulas are split by whether the compiler or the evaluator turns them down.
 */
#include "graph3d/expr/expression_fault.h"

#include <gtest/gtest.h>

#include <string>

#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/messages.h"
#include "graph3d/expr/outcome.h"
#include "tests/support/formula_case.h"

namespace graph3d {
namespace {

using test::PrintTo;

// What the language itself says of `formula`: the compiler's message, else
// the evaluator's "Chybný výraz" at one point, else "" for a value.
std::string LanguageVerdict(const std::string& formula) {
  std::string message;
  PostfixProgram program;
  CompileExpression(formula, message, program);
  // A refused formula is not evaluated, so the compiler's message takes precedence.
  if (!message.empty()) return message;
  FormulaVariables vars;
  vars.VarX = 0.5;
  vars.VarY = 0.25;
  double value = 0.0;
  // Only a badly formed expression counts. Another refusal, such as a division by zero at this one
  // point, gives "" because it concerns the values and not the way the formula is written.
  return EvaluatePoint(program, vars, value) == Outcome::kBadExpression
             ? message::kEvalBadExpression
             : "";
}

struct FaultCase {
  std::string formula;
  const char* verdict;  // the language's message for it
  // Counted from 1; 0 stands for the formula as a whole.
  int column;
  std::string what;
};

class ExpressionFaultFound : public ::testing::TestWithParam<FaultCase> {};

// The explanation is given only where the language refuses the formula,
// and says where and what.
TEST_P(ExpressionFaultFound, AtItsColumn) {
  const FaultCase& row = GetParam();
  ASSERT_EQ(LanguageVerdict(row.formula), row.verdict);
  const std::optional<ExpressionFault> fault = FindExpressionFault(row.formula);
  // Stops the test here if there is no explanation, since the lines below dereference it.
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->column, row.column);
  EXPECT_EQ(fault->what, row.what);
}

using namespace message;

// The column is where the offending piece starts: in "x+1,5,2" it is 3, the start of the number,
// not its second comma. For "(x+(y)" it is the outer parenthesis, as the inner one is closed.
// Empty and overlong formulas have no single culprit and give 0.
INSTANTIATE_TEST_SUITE_P(
    Compiler, ExpressionFaultFound,
    ::testing::Values(
        FaultCase{"", kBadExpression, 0, "the formula is empty"},
        FaultCase{"sin x", kBadExpression, 4,
                  "a blank is not part of the language"},
        FaultCase{"x\ty", kBadExpression, 2,
                  "a control character is not part of the language"},
        // Columns count characters, not bytes.
        FaultCase{"x²+é", kBadExpression, 2, "“²” is not part of the language"},
        FaultCase{"x+y=1", kBadExpression, 4, "“=” is not part of the language"},
        FaultCase{"x+d", kBadExpression, 3, "“d” is not part of the language"},
        FaultCase{"x*-y", kBadExpression, 3, "“-” cannot follow “*”"},
        FaultCase{"(x+)", kBadExpression, 4, "“)” cannot follow “+”"},
        FaultCase{"x+.5", kBadExpression, 3,
                  "a point stands only between digits"},
        FaultCase{"2.", kBadExpression, 2, "a point stands only between digits"},
        FaultCase{"sinx", kBadExpression, 1, "“sinx” is no name of the language"},
        FaultCase{"x+Sin", kBadExpression, 3, "“Sin” needs “(” right after it"},
        FaultCase{"a*x", kBadExpression, 1,
                  "“a” is no variable (k, n, r, s, t, x, y, z)"},
        FaultCase{"x+b", kBadExpression, 3,
                  "“b” stands only inside a name (abs, sin, sqrt, …)"},
        FaultCase{"sin(x", kBadExpression, 4, "“(” is never closed"},
        FaultCase{"(x+(y)", kBadExpression, 1, "“(” is never closed"},
        FaultCase{"x)+(y", kBadExpression, 2, "“)” closes no “(”"},
        FaultCase{"x+y)", kBadExpression, 4, "“)” closes no “(”"},
        FaultCase{"1.2.3*x", kBadNumber, 1, "“1.2.3” has more than one point"},
        FaultCase{"x+1,5,2", kBadNumber, 3, "“1,5,2” has more than one point"},
        FaultCase{std::string(300, '(') + "x" + std::string(300, ')'),
                  kBadExpression, 0, "the formula is too long for the language"}));

// These compile, and only evaluation refuses them. A missing operator is reported at the piece it
// should precede, so "x*sin(y)cos(x)" gives 9, where "cos(" begins. When the formula breaks off,
// the column is one past its end: 3 for "x+".
INSTANTIATE_TEST_SUITE_P(
    Evaluator, ExpressionFaultFound,
    ::testing::Values(
        FaultCase{"2x", kEvalBadExpression, 2, "an operator is missing before “x”"},
        FaultCase{"2pi", kEvalBadExpression, 2,
                  "an operator is missing before “pi”"},
        FaultCase{"x(y)", kEvalBadExpression, 2,
                  "an operator is missing before “(”"},
        FaultCase{"x*sin(y)cos(x)", kEvalBadExpression, 9,
                  "an operator is missing before “cos(”"},
        FaultCase{"sin()", kEvalBadExpression, 5, "a value is missing before “)”"},
        FaultCase{"(*x)", kEvalBadExpression, 2, "a value is missing before “*”"},
        FaultCase{"x+", kEvalBadExpression, 3,
                  "the formula ends where a value is expected"},
        FaultCase{"-", kEvalBadExpression, 2,
                  "the formula ends where a value is expected"}));

class ExpressionFaultNone : public ::testing::TestWithParam<std::string> {};

// The opposite direction: a formula the language accepts must get no explanation, or users would
// be told of a fault that is not there.
TEST_P(ExpressionFaultNone, InAFormulaThatComesToAValue) {
  ASSERT_EQ(LanguageVerdict(GetParam()), "");
  EXPECT_EQ(FindExpressionFault(GetParam()), std::nullopt);
}

// Covers forms that a stricter checker might reject: a sign at the start or right after a
// parenthesis, names in capitals, a decimal comma, chained powers and nested parentheses.
INSTANTIATE_TEST_SUITE_P(
    Formulas, ExpressionFaultNone,
    ::testing::Values("-4*exp(-x^2-y^2)", "x", "-x", "+x", "(-(+x))",
                      "sin(x)*cos(y)", "SQRT(ABS(x*y))+fa(3)", "2,5*x",
                      "x^2^3", "ARCTAN(y/(1+x^2))", "pi*k-n+r*s",
                      "((((x))))", "ln(exp(z+1))"));

}  // namespace
}  // namespace graph3d
