// The modern language in batches against one point at a time: written
// formulas at points near every threshold, bit for bit and outcome for
// outcome; and an if's branches, which give no message to the points that
// do not take them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "graph3d/expr/batch_evaluator.h"
#include "graph3d/expr/modern_compiler.h"
#include "graph3d/expr/modern_language.h"
#include "tests/support/batch_reference.h"
#include "tests/support/modern_evaluation.h"
#include "tests/support/modern_formula_writer.h"

namespace graph3d {
namespace {

using test::BatchDifference;
using test::ModernProgram;

constexpr double kMin = std::numeric_limits<double>::denorm_min();

// The classic language's thresholds and the new functions': halves for
// round, whole numbers for mod, arguments where sinh and cosh overflow, 0
// and the smallest numbers for the logarithms.
const double kNumbers[] = {
    0.0,   -0.0,  1.0,     -1.0,   2.0,    -2.0,    0.5,    -0.5,  2.5,
    -2.5,  3.0,   -3.0,    1.5,    0.1,    1e-15,   -1e-15, 1e-16, kMin,
    -kMin, 1e-300, 1e300,  -1e300, 1e154,  709.0,   710.0,  711.0, -711.0,
    12.0,  17.0,  -16.0,   1075.0, 2147483648.0, 1.5707963267948966,
    3.141592653589793, 0.49999999999999994, 4503599627370497.0};

std::vector<double> Points(std::mt19937_64& random, std::size_t count) {
  std::vector<double> points(count);
  for (double& point : points) {
    if (std::uniform_int_distribution<int>(0, 2)(random) != 0) {
      point = kNumbers[std::uniform_int_distribution<std::size_t>(
          0, std::size(kNumbers) - 1)(random)];
    } else {
      point = std::uniform_real_distribution<>(-4, 4)(random);
    }
  }
  return points;
}

TEST(ModernBatch, WrittenFormulasGiveTheOnePointResults) {
  std::mt19937_64 random(21);
  auto choose = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  test::ModernFormulaWriter writer(choose);
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string formula = writer.Formula(6);
    ModernFormula compiled;
    const std::string error =
        CompileModernFormula(formula, modern::kSurfaceVariables, compiled);
    if (error.find("formula too long") != std::string::npos) continue;
    ASSERT_EQ(error, "") << formula;
    ParameterValues values;
    for (const std::string& name : compiled.parameters) {
      values[name] = Points(random, 1)[0];
    }
    PostfixProgram program;
    ASSERT_EQ(BindParameters(compiled, values, program), "") << formula;
    const std::optional<std::string> difference = BatchDifference(
        program, FormulaVariables{}, Points(random, 300), Points(random, 300));
    ASSERT_FALSE(difference) << formula << ": " << *difference;
    ++compared;
  }
  EXPECT_GT(compared, 2500);  // few are too long
}

// All the points of a grid over [-2, 2]^2 that holds the axes, in batches
// that cross blocks.
struct Grid {
  std::vector<double> xs, ys;
  Grid() {
    for (int j = 0; j <= 40; ++j) {
      for (int i = 0; i <= 40; ++i) {
        xs.push_back(-2.0 + 0.1 * i);
        ys.push_back(-2.0 + 0.1 * j);
      }
    }
    xs.push_back(0.0);
    ys.push_back(0.0);
  }
};

struct IfCase {
  const char* formula;
  // Whether the point (x, y) has a value; where it has none, the one-point
  // outcome is the message of the branch taken.
  bool (*hasValue)(double x, double y);
};

class ModernBatchIf : public ::testing::TestWithParam<IfCase> {};

TEST_P(ModernBatchIf, OnlyTheBranchTakenCounts) {
  const Grid grid;
  const PostfixProgram program = ModernProgram(GetParam().formula);
  const BatchProgram batch(program);
  BatchScratch scratch;
  std::vector<double> values(grid.xs.size());
  std::vector<Outcome> outcomes(grid.xs.size());
  EvaluateBatch(batch, FormulaVariables{}, grid.xs, grid.ys, values, outcomes,
                scratch);
  for (std::size_t i = 0; i < grid.xs.size(); ++i) {
    EXPECT_EQ(outcomes[i] == Outcome::kValue,
              GetParam().hasValue(grid.xs[i], grid.ys[i]))
        << "x = " << grid.xs[i] << ", y = " << grid.ys[i];
  }
  EXPECT_FALSE(BatchDifference(program, FormulaVariables{}, grid.xs, grid.ys));
}

INSTANTIATE_TEST_SUITE_P(
    Branches, ModernBatchIf,
    ::testing::Values(
        IfCase{"if(x > 0, ln(x), 0)", [](double, double) { return true; }},
        IfCase{"if(x >= 0, sqrt(x), -sqrt(-x))",
               [](double, double) { return true; }},
        IfCase{"if(y < 0, 1/y, if(y == 0, 0, log10(y)))",
               [](double, double) { return true; }},
        // Every point takes the first branch, then none does.
        IfCase{"if(x < 10, 1, ln(-1))", [](double, double) { return true; }},
        IfCase{"if(x > 10, ln(-1), 2)", [](double, double) { return true; }},
        // The branch taken gives its message; the other none.
        IfCase{"if(x > 0, sqrt(-x), 1/x)",
               [](double x, double) { return x < -1e-15; }},
        IfCase{"if(x > 0, if(y > 0, ln(-y), x), sqrt(x))",
               [](double x, double y) { return (x > 0 && y <= 0) || x == 0; }}));

}  // namespace
}  // namespace graph3d
