/*
 * Checks the whole text that FormulaFaultText makes of an error message, a formula and a renderer.
 * Each TextCase row drives one run of the parameterised test, so a change of wording, column or
 * quoted excerpt fails just the rows it touches. The rows cover both renderers, messages with and
 * without a place in the formula, and an empty formula.
 */
#include "app/intake/formula_fault_text.h"

#include <gtest/gtest.h>

#include <string>

#include "graph3d/expr/messages.h"
#include "tests/support/formula_case.h"

namespace persplot {
namespace {

using graph3d::test::PrintTo;
using namespace graph3d::message;

struct TextCase {
  std::string formula;
  Renderer language;
  // Goes in as the reported error; text is what must come back, empty for the modern message that
  // names no column.
  std::string message;
  std::string text;
};

class FormulaFaultTextSays : public ::testing::TestWithParam<TextCase> {};

TEST_P(FormulaFaultTextSays, WhatAndWhere) {
  const TextCase& row = GetParam();
  EXPECT_EQ(FormulaFaultText(row.message, row.formula, row.language), row.text);
}

// Columns count from 1: in "sin x" the blank is column 4, and "x+" ends before column 3. The
// modern row quotes from its column to the end, so column 5 of "sin x + (y" gives "x + (y".
INSTANTIATE_TEST_SUITE_P(
    Messages, FormulaFaultTextSays,
    ::testing::Values(
        TextCase{"sin x", Renderer::kClassic, kBadExpression,
                 "Bad expression at column 4 (“ x”): a blank is not part of "
                 "the language"},
        TextCase{"x+1.2.3", Renderer::kClassic, kBadNumber,
                 "Bad number at column 3 (“1.2.3”): “1.2.3” has more than "
                 "one point"},
        // A long rest is cut; columns and the cut count characters.
        TextCase{"é+x*y*y*y*y*y*y*y*y*y*y", Renderer::kClassic, kBadExpression,
                 "Bad expression at column 1 (“é+x*y*y*y*y*y*y*…”): “é” is "
                 "not part of the language"},
        TextCase{"x+", Renderer::kClassic, kEvalBadExpression,
                 "Bad expression at column 3: the formula ends where a value "
                 "is expected"},
        TextCase{"", Renderer::kClassic, kBadExpression,
                 "Bad expression: the formula is empty"},
        // A runtime message has its meaning only.
        TextCase{"1/x", Renderer::kClassic, kDivisionByZero, "Division by zero"},
        TextCase{"sin x + (y", Renderer::kModern, "column 5: operator expected",
                 "The formula from column 5 on: “x + (y”"},
        TextCase{"x/0", Renderer::kModern, "no value anywhere", ""}));

}  // namespace
}  // namespace persplot
