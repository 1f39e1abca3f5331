// Evaluates a postfix program at many points at once: each slot becomes one
// loop over the points, so its dispatch is paid once per slot and batch
// rather than once per slot and point.
//
// Every value and every outcome is the one EvaluateProgram gives for that
// point alone: the same operations on the same operands in the same order,
// the same libm calls. (For the codes of an if, this holds as the modern
// compiler nests them; a program that nests them otherwise is refused
// here as a whole.) A message or a fault at one point is recorded for that
// point, which takes no further part; the others go on. Nothing is thrown
// for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/internal/steps.h"
#include "graph3d/expr/outcome.h"
#include "graph3d/expr/postfix_program.h"
#include "graph3d/expr/variables.h"

namespace graph3d {

// The first point of a batch that does not give a value, and what it gives.
struct BatchStop {
  std::size_t index = 0;  // the number of points when every one has a value
  Outcome outcome = Outcome::kValue;
};

// One thread's working memory for EvaluateBatch; it grows to what the
// largest program needs and is then reused without allocating.
class BatchScratch {
 public:
  double* Row(int row);
  void Reserve(int rows);

 private:
  std::vector<double> lanes_;
};

// A compiled program laid out for batches: the stack's values are rows of a
// block of points, constants and the variables other than x and y single
// numbers. Built once per program; immutable, so any number of threads may
// evaluate it at once, each with its own BatchScratch.
class BatchProgram {
 public:
  // Points evaluated together, slot by slot: the rows stay in the L1 cache.
  static constexpr int kBlock = 256;

  explicit BatchProgram(const PostfixProgram& program);

  // Where an operand's values come from.
  struct Operand {
    enum class Kind : std::uint8_t { kRow, kX, kY, kNumber, kVariable };
    Kind kind = Kind::kNumber;
    int row = 0;  // kRow
    double number = 0.0;  // kNumber
    double FormulaVariables::*variable = nullptr;  // kVariable
    // Whether the values depend on x (kOnX), on y (kOnY), on both or on
    // neither.
    static constexpr std::uint8_t kOnX = 1;
    static constexpr std::uint8_t kOnY = 2;
    std::uint8_t axes = 0;
  };
  // One slot that computes: its operands (b for binary operations only) and
  // the row that receives the result, never one of the operands' rows.
  // The branches of an if: kIf and kElse park the points that do not take
  // the branch (a is the condition, the target row marks them) and, when
  // no point takes it, the walk goes on at skipTo, the kEndIf that ends the
  // branch; kEndIf puts the branch's value a into its target for the
  // points that took it and brings back the points parked in row b.
  struct Instruction {
    Step step = Step::kEnd;
    Operand a;
    Operand b;
    int target = 0;
    std::size_t skipTo = 0;  // kIf and kElse
  };

  const std::vector<Instruction>& Instructions() const { return instructions_; }
  // The value left at the end (meaningless when EndsBadExpression()).
  const Operand& Result() const { return result_; }
  // Whether every point still going after the instructions gets "Chybný
  // výraz" (an operator short of operands, an unknown code, or anything but
  // one value left at the end).
  bool EndsBadExpression() const { return endsBadExpression_; }
  int Rows() const { return rows_; }

 private:
  std::vector<Instruction> instructions_;
  Operand result_;
  bool endsBadExpression_ = false;
  int rows_ = 0;
};

// f at (xs[i], ys[i]) for every i, the other variables from `vars` (its VarX
// and VarY are not read): values[i] and outcomes[i]; values[i] means
// nothing unless outcomes[i] is kValue. The four spans have the same size.
//
// Once `cancel` is set (polled between slots and inside long powers) the
// batch ends early: points not finished by then get kCancelled, and nothing
// is thrown. The result names the first point without a value, in index
// order, so a point that failed before a cancelled one is reported first.
BatchStop EvaluateBatch(const BatchProgram& program,
                        const FormulaVariables& vars,
                        std::span<const double> xs, std::span<const double> ys,
                        std::span<double> values, std::span<Outcome> outcomes,
                        BatchScratch& scratch,
                        const CancelFlag* cancel = nullptr);

}  // namespace graph3d
