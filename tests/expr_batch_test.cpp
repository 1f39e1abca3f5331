// The batch evaluator against the one-point evaluator: on generated
// programs and points, every value bit for bit and every outcome alike.
#include "graph3d/expr/batch_evaluator.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/messages.h"
#include "graph3d/fault.h"
#include "tests/support/batch_reference.h"

namespace graph3d {
namespace {

using test::BatchDifference;
using test::Reference;
using test::ReferenceOutcome;

constexpr double kMin = std::numeric_limits<double>::denorm_min();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Numbers near every threshold of the language, subnormals, -0, values
// that overflow readily, whole numbers for factorials and exponents
// (including the ends of the 32-bit range), and a few non-finite ones.
const double kNumbers[] = {
    0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 0.5, -0.5, 3.0, 1.5, -2.5, 0.1,
    1e-15, 9.99e-16, -1e-15, 1e-16, 1.0000000000000002, 0.9999999999999999,
    kMin, -kMin, 3 * kMin, 2.2250738585072014e-308, 1e-300, -1e-300,
    1e300, -1e300, 1.7976931348623157e308, 1e154, 709.0, 710.0, -745.0,
    12.0, 13.0, 16.0, 17.0, -16.0, 33.0, 35.0, 1024.0, 1075.0, -1075.0,
    2147483647.0, -2147483648.0, 2147483648.0, 2147483647.5, 1e10, -1e10,
    1.5707963267948966, 3.141592653589793, 4.71238898038469, kInf, -kInf,
    kNaN};

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : random_(seed) {}

  double Number() {
    if (Chance(0.6)) return kNumbers[Below(std::size(kNumbers))];
    if (Chance(0.5)) return std::uniform_real_distribution<>(-4, 4)(random_);
    // Any finite double, subnormals included.
    double value;
    do {
      value = std::bit_cast<double>(random_());
    } while (!std::isfinite(value));
    return value;
  }

  // An expression tree written out in postfix, as the compiler would.
  PostfixProgram Expression() {
    PostfixProgram program;
    for (PostfixItem& slot : program.items) slot = {code::kEnd, 0.0};
    int written = 0;
    Tree(program, written, static_cast<int>(Below(6)) + 1);
    return program;
  }

  // Any codes at all, short of operands or leaving several values, with an
  // end marker or without one.
  PostfixProgram Soup() {
    static const unsigned char kCodes[] = {
        '$', 'X', 'Y', 'Z', 'K', '+', '-', '*', '/', '^', 0xC7, 0xC8, 0xCA,
        0xCB, 0xCD, 0xCF, 0xD1, 0xD3, '%', 0, 'A'};
    PostfixProgram program;
    const std::size_t length =
        Chance(0.1) ? kProgramSlots : Below(12) + 1;
    for (std::size_t i = 0; i < kProgramSlots; ++i) {
      if (i < length) {
        const unsigned char c = kCodes[Below(std::size(kCodes))];
        program.items[i] = {c, c == '$' ? Number() : 0.0};
      } else {
        program.items[i] = {code::kEnd, 0.0};
      }
    }
    return program;
  }

  bool Chance(double p) {
    return std::uniform_real_distribution<>(0, 1)(random_) < p;
  }
  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

 private:
  void Write(PostfixProgram& program, int& written, unsigned char c,
             double value = 0.0) {
    if (written < kProgramSlots - 1) program.items[written++] = {c, value};
  }

  void Tree(PostfixProgram& program, int& written, int depth) {
    static const unsigned char kLeaves[] = {'X', 'Y', 'X', 'Y', 'Z', 'K',
                                            'N', 'R', 'S', 'T'};
    static const unsigned char kBinary[] = {'+', '-', '*', '/', '^', '^'};
    if (depth == 0 || Chance(0.25)) {
      if (Chance(0.4)) return Write(program, written, code::kNumber, Number());
      return Write(program, written, kLeaves[Below(std::size(kLeaves))]);
    }
    if (Chance(0.35)) {
      Tree(program, written, depth - 1);
      const unsigned char unary =
          static_cast<unsigned char>(code::kUnaryMinus + Below(13));
      return Write(program, written, unary);
    }
    const unsigned char binary = kBinary[Below(std::size(kBinary))];
    Tree(program, written, depth - 1);
    if (binary == '^' && Chance(0.5)) {
      // Whole exponents, small and huge, as plain numbers.
      static const double kExponents[] = {
          0, 1, 2, 3, -1, -2, 5, 16, -16, 17, 100, -1074, 1075, 2147483647,
          -2147483648.0, 2147483648.0, 0.5, -0.0};
      Write(program, written, code::kNumber,
            kExponents[Below(std::size(kExponents))]);
    } else {
      Tree(program, written, depth - 1);
    }
    Write(program, written, binary);
  }

  std::mt19937_64 random_;
};

// Evaluates `program` at the points both ways and compares.
void ExpectSameAsOnePoint(const PostfixProgram& program,
                          const FormulaVariables& vars,
                          const std::vector<double>& allXs,
                          const std::vector<double>& allYs,
                          const std::string& trace) {
  const std::optional<std::string> difference =
      BatchDifference(program, vars, allXs, allYs);
  EXPECT_FALSE(difference) << trace << " " << difference.value_or("");
}

// More points than one block of the batch, so that block edges are crossed.
std::vector<double> Points(Generator& generator, std::size_t count) {
  std::vector<double> points(count);
  for (double& point : points) point = generator.Number();
  return points;
}

FormulaVariables RandomVariables(Generator& generator) {
  FormulaVariables vars;
  for (double* v : {&vars.VarZ, &vars.VarK, &vars.VarT, &vars.VarR,
                    &vars.VarS, &vars.VarN}) {
    *v = generator.Chance(0.5) ? 0.0 : generator.Number();
  }
  return vars;
}

TEST(BatchEvaluator, GeneratedExpressionsGiveTheOnePointResults) {
  Generator generator(20261217);
  for (int round = 0; round < 2000; ++round) {
    const PostfixProgram program = generator.Expression();
    const FormulaVariables vars = RandomVariables(generator);
    ExpectSameAsOnePoint(program, vars, Points(generator, 300),
                         Points(generator, 300),
                         "expression " + std::to_string(round));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(BatchEvaluator, ProgramsNoCompilerWritesGiveTheOnePointResults) {
  Generator generator(7);
  for (int round = 0; round < 1000; ++round) {
    const PostfixProgram program = generator.Soup();
    ExpectSameAsOnePoint(program, RandomVariables(generator),
                         Points(generator, 40), Points(generator, 40),
                         "soup " + std::to_string(round));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Formulas as users type them, at points that give every message and
// every fault.
TEST(BatchEvaluator, CompiledFormulasGiveTheOnePointResults) {
  const char* const formulas[] = {
      "-4*exp(-x^2-y^2)", "sin(x)*cos(y)", "sqrt(x^2+y^2)+ln(abs(x)+1)",
      "x/y", "x^y", "y^x", "ln(x)", "tan(x)", "sqrt(x)", "arcsin(x)",
      "arccos(y)", "fa(x)", "exp(x)", "x*y", "x+y", "x-y", "sqr(x)",
      "x^(-3)", "x^0", "x^16", "x^17", "x^0.5", "2pi", "x+", "()",
      "fa(x)/tan(y)+arcsin(x/2)", "1/x^2", "(x-1)^(-2)", "x^2147483647",
      "k+n+r+s+t+z*x", "ln(sqrt(x))-y^(-1)"};
  Generator generator(11);
  // Every pair, x staying while y changes; then the corners of the cells
  // between neighbouring numbers, in the order a plot walks them, so that
  // arguments come back one and two points later (results are reused
  // then).
  std::vector<double> xs, ys;
  for (double x : kNumbers) {
    for (double y : kNumbers) {
      xs.push_back(x);
      ys.push_back(y);
    }
  }
  for (std::size_t j = 0; j + 1 < std::size(kNumbers); ++j) {
    for (std::size_t i = 0; i + 1 < std::size(kNumbers); ++i) {
      const double x0 = kNumbers[i], x1 = kNumbers[i + 1];
      const double y0 = kNumbers[j], y1 = kNumbers[j + 1];
      xs.insert(xs.end(), {x0, x1, x1, x0});
      ys.insert(ys.end(), {y0, y0, y1, y1});
    }
  }
  for (const char* formula : formulas) {
    PostfixProgram program;
    std::string errorText;
    CompileExpression(formula, errorText, program);
    ASSERT_EQ(errorText, "") << formula;
    ExpectSameAsOnePoint(program, FormulaVariables{}, xs, ys, formula);
    ExpectSameAsOnePoint(program, FormulaVariables{}, ys, xs, formula);
    ExpectSameAsOnePoint(program, RandomVariables(generator), xs, ys,
                         formula);
  }
}

TEST(BatchEvaluator, EmptyBatchAndDifferentSizes) {
  const BatchProgram program(PostfixProgram{});
  BatchScratch scratch;
  const BatchStop stop =
      EvaluateBatch(program, FormulaVariables{}, {}, {}, {}, {}, scratch);
  EXPECT_EQ(stop.index, 0u);
  EXPECT_EQ(stop.outcome, Outcome::kValue);

  std::vector<double> two(2), three(3);
  std::vector<Outcome> outcomes(2);
  EXPECT_THROW(
      EvaluateBatch(program, FormulaVariables{}, two, three, two, outcomes,
                    scratch),
      std::invalid_argument);
}

// Each thread evaluates the one program with its own scratch.
TEST(BatchEvaluator, ThreadsShareOneProgram) {
  PostfixProgram compiled;
  std::string errorText;
  CompileExpression("-4*exp(-x^2-y^2)+ln(x)", errorText, compiled);
  const BatchProgram program(compiled);
  std::vector<double> xs(5000), ys(5000);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xs[i] = -1 + 0.001 * static_cast<double>(i);
    ys[i] = 0.5 - 0.0002 * static_cast<double>(i);
  }
  std::vector<double> values[2];
  std::vector<Outcome> outcomes[2];
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    values[t].resize(xs.size());
    outcomes[t].resize(xs.size());
    threads.emplace_back([&, t] {
      BatchScratch scratch;
      EvaluateBatch(program, FormulaVariables{}, xs, ys, values[t],
                    outcomes[t], scratch);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const std::optional<ReferenceOutcome> one =
        Reference(compiled, FormulaVariables{}, xs[i], ys[i]);
    ASSERT_TRUE(one.has_value());
    for (int t = 0; t < 2; ++t) {
      ASSERT_EQ(outcomes[t][i], one->outcome) << i;
      if (one->outcome == Outcome::kValue) {
        ASSERT_EQ(values[t][i], one->value) << i;
      }
    }
  }
}

TEST(BatchEvaluator, CancelledBatchEndsPromptlyWithoutThrowing) {
  // The third point takes about 2^31 multiplications; the logarithm comes
  // before the power.
  PostfixProgram compiled;
  std::string errorText;
  CompileExpression("ln(y)+x^2147483647", errorText, compiled);
  const BatchProgram program(compiled);
  std::vector<double> xs = {0.5, 2.0, 1.0000000000000002, 0.5, 0.5};
  std::vector<double> ys = {1.0, 1.0, 1.0, 1.0, 1.0};
  // A point that fails before the slow one comes first in the result.
  for (const double firstY : {1.0, -1.0}) {
    ys[0] = firstY;
    std::vector<double> values(xs.size());
    std::vector<Outcome> outcomes(xs.size());
    BatchScratch scratch;
    CancelFlag flag;
    std::thread canceller([&flag] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      flag.Cancel();
    });
    const BatchStop stop = EvaluateBatch(program, FormulaVariables{}, xs, ys,
                                         values, outcomes, scratch, &flag);
    canceller.join();
    EXPECT_EQ(outcomes[1], Outcome::kOverflowFault);
    EXPECT_EQ(outcomes[2], Outcome::kCancelled);
    EXPECT_EQ(outcomes[4], Outcome::kCancelled);
    // The first point was still going when the batch was cancelled, unless
    // its logarithm had failed already.
    EXPECT_EQ(stop.index, 0u);
    EXPECT_EQ(stop.outcome, firstY < 0 ? Outcome::kBadLogArgument
                                       : Outcome::kCancelled);
  }
}

}  // namespace
}  // namespace graph3d
