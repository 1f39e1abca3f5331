#include "graph3d/expr/batch_evaluator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "graph3d/expr/internal/operations.h"
#include "graph3d/for_each_cpu.h"

namespace graph3d {

double* BatchScratch::Row(int row) {
  return lanes_.data() + static_cast<std::size_t>(row) * BatchProgram::kBlock;
}

void BatchScratch::Reserve(int rows) {
  const std::size_t size =
      static_cast<std::size_t>(std::max(rows, 1)) * BatchProgram::kBlock;
  if (lanes_.size() < size) lanes_.resize(size);
}

namespace {

using Operand = BatchProgram::Operand;
using Instruction = BatchProgram::Instruction;

Operand VariableOperand(double FormulaVariables::*variable) {
  Operand operand;
  operand.kind = Operand::Kind::kVariable;
  operand.variable = variable;
  return operand;
}

}  // namespace

// The stack is walked once with operands instead of values. A value an
// operation produces gets a row that none of its operands occupies, so that
// each loop writes where it does not read, and a row is free again once its
// value has been consumed.
//
// if(c, a, b) becomes two branches over the block: "kIf c" parks the
// points whose c is 0 and the instructions of a follow; "kEndIf" puts a's
// values into the if's row and brings the parked points back; "kElse c"
// parks the others, b's instructions follow, and a second "kEndIf" puts
// b's values into the same row. The row of c, the row of the parked points
// and the if's row stay taken until both branches are done.
BatchProgram::BatchProgram(const PostfixProgram& program) {
  std::vector<Operand> stack;
  std::vector<int> freeRows;
  // An if whose "kEndIf" has not come yet.
  struct OpenIf {
    Operand condition;
    int parkedRow = 0;
    int resultRow = -1;            // taken once the first branch is done
    std::size_t branchStart = 0;   // the instruction of "kIf" or "kElse"
    std::size_t stackSize = 0;     // before the condition was pushed
    std::uint8_t axes = 0;         // of the condition and the branches
  };
  std::vector<OpenIf> openIfs;
  const auto takeRow = [&] {
    if (freeRows.empty()) return rows_++;
    const int row = freeRows.back();
    freeRows.pop_back();
    return row;
  };
  const auto release = [&](const Operand& used) {
    if (used.kind == Operand::Kind::kRow) freeRows.push_back(used.row);
  };
  const auto rowOperand = [](int row, std::uint8_t axes) {
    Operand operand;
    operand.kind = Operand::Kind::kRow;
    operand.row = row;
    operand.axes = axes;
    return operand;
  };
  const auto finish = [&] {
    endsBadExpression_ =
        endsBadExpression_ || stack.size() != 1 || !openIfs.empty();
    if (!stack.empty()) result_ = stack.back();
  };
  const auto malformed = [&] {
    endsBadExpression_ = true;
    finish();
  };
  // The branch just finished: its one value goes into the if's row.
  const auto endBranch = [&](OpenIf& open) {
    Instruction end;
    end.step = Step::kEndIf;
    end.a = stack.back();
    stack.pop_back();
    end.b = rowOperand(open.parkedRow, 0);
    if (open.resultRow < 0) open.resultRow = takeRow();
    end.target = open.resultRow;
    open.axes |= end.a.axes;
    release(end.a);
    instructions_[open.branchStart].skipTo = instructions_.size();
    instructions_.push_back(end);
  };
  for (const PostfixItem& slot : program.items) {
    const Step step = kStepOf[slot.code];
    Operand pushed;
    switch (step) {
      case Step::kMalformed:
        malformed();
        return;
      case Step::kEnd:
        finish();
        return;
      case Step::kNumber:
        pushed.kind = Operand::Kind::kNumber;
        pushed.number = slot.value;
        stack.push_back(pushed);
        continue;
      case Step::kVarX:
        pushed.kind = Operand::Kind::kX;
        pushed.axes = Operand::kOnX;
        stack.push_back(pushed);
        continue;
      case Step::kVarY:
        pushed.kind = Operand::Kind::kY;
        pushed.axes = Operand::kOnY;
        stack.push_back(pushed);
        continue;
      case Step::kVarZ: stack.push_back(VariableOperand(&FormulaVariables::VarZ)); continue;
      case Step::kVarK: stack.push_back(VariableOperand(&FormulaVariables::VarK)); continue;
      case Step::kVarN: stack.push_back(VariableOperand(&FormulaVariables::VarN)); continue;
      case Step::kVarR: stack.push_back(VariableOperand(&FormulaVariables::VarR)); continue;
      case Step::kVarS: stack.push_back(VariableOperand(&FormulaVariables::VarS)); continue;
      case Step::kVarT: stack.push_back(VariableOperand(&FormulaVariables::VarT)); continue;
      case Step::kNegate:
        // A negated number is a number: x^-2 keeps the fast whole power.
        if (!stack.empty() && stack.back().kind == Operand::Kind::kNumber) {
          stack.back().number = -stack.back().number;
          continue;
        }
        break;
      case Step::kIf: {
        if (stack.empty()) {
          malformed();
          return;
        }
        OpenIf open;
        open.condition = stack.back();
        stack.pop_back();
        open.stackSize = stack.size();
        open.axes = open.condition.axes;
        open.parkedRow = takeRow();
        open.branchStart = instructions_.size();
        Instruction park;
        park.step = Step::kIf;
        park.a = open.condition;
        park.target = open.parkedRow;
        instructions_.push_back(park);
        openIfs.push_back(open);
        continue;
      }
      case Step::kElse: {
        if (openIfs.empty() || openIfs.back().resultRow >= 0 ||
            stack.size() != openIfs.back().stackSize + 1) {
          malformed();
          return;
        }
        OpenIf& open = openIfs.back();
        endBranch(open);
        open.branchStart = instructions_.size();
        Instruction park;
        park.step = Step::kElse;
        park.a = open.condition;
        park.target = open.parkedRow;
        instructions_.push_back(park);
        release(open.condition);
        continue;
      }
      case Step::kEndIf: {
        if (openIfs.empty() || openIfs.back().resultRow < 0 ||
            stack.size() != openIfs.back().stackSize + 1) {
          malformed();
          return;
        }
        OpenIf& open = openIfs.back();
        endBranch(open);
        freeRows.push_back(open.parkedRow);
        stack.push_back(rowOperand(open.resultRow, open.axes));
        openIfs.pop_back();
        continue;
      }
      default:
        break;
    }
    const std::size_t operands = IsBinaryStep(step) ? 2 : 1;
    if (stack.size() < operands) {  // e.g. 'x+', 'sin()'
      malformed();
      return;
    }
    Instruction instruction;
    instruction.step = step;
    if (operands == 2) {
      instruction.b = stack.back();
      stack.pop_back();
    }
    instruction.a = stack.back();
    stack.pop_back();
    instruction.target = takeRow();
    release(instruction.a);
    release(instruction.b);
    stack.push_back(
        rowOperand(instruction.target, instruction.a.axes | instruction.b.axes));
    instructions_.push_back(instruction);
  }
  finish();  // no end marker in any slot
}

namespace {

using operation::kTiny;

// The new logarithms refuse exactly the lanes below it: 0 and the negative.
constexpr double kSmallestPositive = std::numeric_limits<double>::denorm_min();

// An operand's values over one block: a row, or one number for all.
struct Lanes {
  const double* row = nullptr;
  double number = 0.0;
  double operator[](int i) const { return row != nullptr ? row[i] : number; }
};

// One block of points on its way through the instructions.
struct Block {
  const FormulaVariables& vars;
  const double* xs;
  const double* ys;
  int size;
  Outcome* outcomes;  // kValue while a point is still going
  BatchScratch& scratch;
  const CancelFlag* cancel;

  Lanes Resolve(const Operand& operand) {
    switch (operand.kind) {
      case Operand::Kind::kRow: return {scratch.Row(operand.row), 0.0};
      case Operand::Kind::kX: return {xs, 0.0};
      case Operand::Kind::kY: return {ys, 0.0};
      case Operand::Kind::kNumber: return {nullptr, operand.number};
      case Operand::Kind::kVariable: return {nullptr, vars.*operand.variable};
    }
    return {};
  }
};

// The loops every point runs through; they vectorize. What they cannot
// decide alone (a refused operand, a result that is not finite) sends the
// slot through the exact one-point operation point by point.

// x - x is +0 for every finite x and NaN otherwise, so the bits of all of
// them or-ed together are 0 exactly when every result is finite. Without
// kCheck nothing is gathered and the map always reports finite.
template <bool kCheck>
struct FiniteBits {
  std::uint64_t bits = 0;
  void Add(double value) {
    if constexpr (kCheck) bits |= std::bit_cast<std::uint64_t>(value - value);
  }
  bool AllFinite() const { return bits == 0; }
};

template <bool kCheck, typename F>
[[gnu::always_inline]] inline bool MapUnary(Lanes a, double* __restrict target, int n, F f) {
  FiniteBits<kCheck> finite;
  if (a.row != nullptr) {
    const double* __restrict in = a.row;
    for (int i = 0; i < n; ++i) {
      const double result = f(in[i]);
      target[i] = result;
      finite.Add(result);
    }
  } else {
    const double value = f(a.number);
    for (int i = 0; i < n; ++i) target[i] = value;
    finite.Add(value);
  }
  return finite.AllFinite();
}

template <bool kCheck, typename F>
[[gnu::always_inline]] inline bool MapBinary(Lanes a, Lanes b, double* __restrict target, int n, F f) {
  FiniteBits<kCheck> finite;
  if (a.row != nullptr && b.row != nullptr) {
    const double* __restrict left = a.row;
    const double* __restrict right = b.row;
    for (int i = 0; i < n; ++i) {
      const double result = f(left[i], right[i]);
      target[i] = result;
      finite.Add(result);
    }
  } else if (a.row != nullptr) {
    const double* __restrict left = a.row;
    const double right = b.number;
    for (int i = 0; i < n; ++i) {
      const double result = f(left[i], right);
      target[i] = result;
      finite.Add(result);
    }
  } else if (b.row != nullptr) {
    const double left = a.number;
    const double* __restrict right = b.row;
    for (int i = 0; i < n; ++i) {
      const double result = f(left, right[i]);
      target[i] = result;
      finite.Add(result);
    }
  } else {
    const double value = f(a.number, b.number);
    for (int i = 0; i < n; ++i) target[i] = value;
    finite.Add(value);
  }
  return finite.AllFinite();
}

// MapUnary for a library function of x alone or of y alone, whose
// argument comes back again and again on a grid: y stays along a row, and
// the corners that cells share come round again. The results for the last
// two arguments are kept and reused for the same bits, which saves the call
// and gives the same result.
template <bool kCheck, typename F>
[[gnu::always_inline]] inline bool MapUnaryReusing(Lanes a,
                                                   double* __restrict target,
                                                   int n, F f) {
  if (a.row == nullptr || n == 0) return MapUnary<kCheck>(a, target, n, f);
  FiniteBits<kCheck> finite;
  const double* __restrict in = a.row;
  std::uint64_t lastBits = std::bit_cast<std::uint64_t>(in[0]);
  double lastResult = f(in[0]);
  std::uint64_t olderBits = lastBits;
  double olderResult = lastResult;
  target[0] = lastResult;
  finite.Add(lastResult);
  for (int i = 1; i < n; ++i) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(in[i]);
    if (bits != lastBits) {
      std::swap(lastBits, olderBits);
      std::swap(lastResult, olderResult);
      if (bits != lastBits) {
        lastBits = bits;
        lastResult = f(in[i]);
      }
    }
    target[i] = lastResult;
    finite.Add(lastResult);
  }
  return finite.AllFinite();
}

// The map for a library function's operand: reusing results when it
// depends on one axis only.
template <bool kCheck, typename F>
[[gnu::always_inline]] inline bool MapLibraryCall(const Operand& operand,
                                                  Lanes a, double* target,
                                                  int n, F f) {
  if (operand.axes == (Operand::kOnX | Operand::kOnY)) {
    return MapUnary<kCheck>(a, target, n, f);
  }
  return MapUnaryReusing<kCheck>(a, target, n, f);
}

// Whether some lane may be below `bound` (of its magnitude, with
// kMagnitude): x - bound is negative, or -0, exactly when x < bound, and a
// NaN may carry either sign, so the or-ed sign bits never miss a lane that
// is below; they may name one (a NaN, or -0 against 0) that the exact
// operation then lets through.
template <bool kMagnitude>
[[gnu::always_inline]] inline bool AnyBelow(Lanes a, int n, double bound) {
  const auto measure = [](double x) {
    if constexpr (kMagnitude) return std::fabs(x);
    return x;
  };
  if (a.row == nullptr) return measure(a.number) < bound;
  const double* __restrict in = a.row;
  std::uint64_t bits = 0;
  for (int i = 0; i < n; ++i) {
    bits |= std::bit_cast<std::uint64_t>(measure(in[i]) - bound);
  }
  return (bits >> 63) != 0;
}

// A lane that has stopped carries 1 from then on: a harmless operand for
// the slots still to come.
constexpr double kStopped = 1.0;

// After a loop whose only failure is a result that is not finite: those
// lanes fault, as the one-point check would.
void RecordFaults(double* target, Outcome* outcomes, int n) {
  for (int i = 0; i < n; ++i) {
    if (outcomes[i] == Outcome::kValue && !operation::IsFinite(target[i])) {
      outcomes[i] = operation::FaultOfResult(target[i]);
    }
    if (outcomes[i] != Outcome::kValue) target[i] = kStopped;
  }
}

// The one-point operation, lane by lane, for the lanes still going.
template <typename Operation>
void EachLane(Lanes a, double* target, Outcome* outcomes, int n,
              Operation operation) {
  for (int i = 0; i < n; ++i) {
    double result = kStopped;
    if (outcomes[i] == Outcome::kValue) {
      const Outcome outcome = operation(a[i], result);
      if (outcome != Outcome::kValue) {
        outcomes[i] = outcome;
        result = kStopped;
      }
    }
    target[i] = result;
  }
}

template <typename Operation>
void EachLane(Lanes a, Lanes b, double* target, Outcome* outcomes, int n,
              Operation operation) {
  for (int i = 0; i < n; ++i) {
    double result = kStopped;
    if (outcomes[i] == Outcome::kValue) {
      const Outcome outcome = operation(a[i], b[i], result);
      if (outcome != Outcome::kValue) {
        outcomes[i] = outcome;
        result = kStopped;
      }
    }
    target[i] = result;
  }
}

// Lane by lane through the one-point power; false once it was cancelled.
bool PowerEachLane(Lanes a, Lanes b, double* target, Block& block) {
  for (int i = 0; i < block.size; ++i) {
    double result = kStopped;
    if (block.outcomes[i] == Outcome::kValue) {
      const Outcome outcome =
          operation::Power(a[i], b[i], result, block.cancel);
      if (outcome == Outcome::kCancelled) return false;
      if (outcome != Outcome::kValue) {
        block.outcomes[i] = outcome;
        result = kStopped;
      }
    }
    target[i] = result;
  }
  return true;
}

// a^b with b one whole number 0 < |b| <= 16 for the whole block: the
// products of SmallIntPower side by side. Built for each processor's
// widest vectors, as Run is.
PERSPLOT_FOR_EACH_CPU void SmallPowerOfLanes(Lanes a, Lanes b, int n,
                                             double* target, Block& block) {
  const int exponent = static_cast<int>(b.number);
  const int count = exponent < 0 ? -exponent : exponent;
  bool finite;
  if (a.row != nullptr) {
    // A pass per multiplication, the last one checked.
    const double* __restrict base = a.row;
    if (count == 1) {
      finite = MapUnary<true>(a, target, n, [](double x) { return x; });
    } else {
      finite = MapUnary<true>(a, target, n, [](double x) { return x * x; });
      for (int done = 2; done < count; ++done) {
        FiniteBits<true> bits;
        for (int i = 0; i < n; ++i) {
          target[i] = target[i] * base[i];
          bits.Add(target[i]);
        }
        finite = bits.AllFinite();
      }
    }
  } else {
    double product = a.number;
    for (int done = 1; done < count; ++done) product = product * a.number;
    finite = MapUnary<true>({nullptr, product}, target, n,
                            [](double p) { return p; });
  }
  if (exponent > 0) {
    if (!finite) RecordFaults(target, block.outcomes, n);
    return;
  }
  // The reciprocal, unless a product is 0 or not finite: those lanes fault
  // as the one-point power decides.
  bool anyZero = false;
  for (int i = 0; i < n && !anyZero; ++i) anyZero = target[i] == 0.0;
  if (!finite || anyZero) {
    return EachLane(a, b, target, block.outcomes, n,
                    [](double x, double y, double& result) {
                      return operation::Power(x, y, result, nullptr);
                    });
  }
  if (!MapUnary<true>({target, 0.0}, target, n,
                      [](double p) { return 1.0 / p; })) {
    RecordFaults(target, block.outcomes, n);
  }
}

bool IsSmallWholeExponent(Lanes b) {
  if (b.row != nullptr) return false;
  const double y = b.number;
  if (!(y >= -operation::kSmallExponent && y <= operation::kSmallExponent)) {
    return false;
  }
  return static_cast<double>(static_cast<int>(y)) == y;
}

// One slot over one block; false once it was cancelled. Built for each
// processor's widest vectors.
PERSPLOT_FOR_EACH_CPU bool Run(const Instruction& instruction, Block& block) {
  const Lanes a = block.Resolve(instruction.a);
  const Lanes b = block.Resolve(instruction.b);
  double* const target = block.scratch.Row(instruction.target);
  Outcome* const outcomes = block.outcomes;
  const int n = block.size;
  // A checked loop whose results are not all finite: those lanes fault.
  const auto checked = [&](bool allFinite) {
    if (!allFinite) RecordFaults(target, outcomes, n);
    return true;
  };
  switch (instruction.step) {
    case Step::kAdd:
      return checked(MapBinary<true>(
          a, b, target, n, [](double x, double y) { return x + y; }));
    case Step::kSubtract:
      return checked(MapBinary<true>(
          a, b, target, n, [](double x, double y) { return x - y; }));
    case Step::kMultiply:
      return checked(MapBinary<true>(
          a, b, target, n, [](double x, double y) { return x * y; }));
    case Step::kDivide:
      if (AnyBelow<true>(b, n, kTiny)) {
        EachLane(a, b, target, outcomes, n, operation::Divide);
        return true;
      }
      return checked(MapBinary<true>(
          a, b, target, n, [](double x, double y) { return x / y; }));
    case Step::kPower:
      if (IsSmallWholeExponent(b) &&
          !(b.number < 0.0 && AnyBelow<true>(a, n, kTiny))) {
        if (b.number == 0.0) {
          MapUnary<false>(a, target, n, [](double) { return 1.0; });
        } else {
          SmallPowerOfLanes(a, b, n, target, block);
        }
        return true;
      }
      return PowerEachLane(a, b, target, block);
    case Step::kNegate:
      MapUnary<false>(a, target, n, [](double x) { return -x; });
      return true;
    case Step::kSin:
      MapLibraryCall<false>(instruction.a, a, target, n,
                            [](double x) { return std::sin(x); });
      return true;
    case Step::kCos:
      MapLibraryCall<false>(instruction.a, a, target, n,
                            [](double x) { return std::cos(x); });
      return true;
    case Step::kExp:
      return checked(MapLibraryCall<true>(
          instruction.a, a, target, n, [](double x) { return std::exp(x); }));
    case Step::kLn:
      if (AnyBelow<false>(a, n, kTiny)) {
        EachLane(a, target, outcomes, n, operation::Logarithm);
        return true;
      }
      MapLibraryCall<false>(instruction.a, a, target, n,
                            [](double x) { return std::log(x); });
      return true;
    case Step::kArcTan:
      MapLibraryCall<false>(instruction.a, a, target, n,
                            [](double x) { return std::atan(x); });
      return true;
    case Step::kTan:
      MapUnary<false>(a, target, n, [](double x) { return std::cos(x); });
      if (AnyBelow<true>({target, 0.0}, n, kTiny)) {
        EachLane(a, target, outcomes, n, operation::Tangent);
        return true;
      }
      if (a.row != nullptr) {
        for (int i = 0; i < n; ++i) target[i] = std::sin(a.row[i]) / target[i];
      } else {
        const double sine = std::sin(a.number);
        for (int i = 0; i < n; ++i) target[i] = sine / target[i];
      }
      return true;
    case Step::kSqr:
      return checked(
          MapUnary<true>(a, target, n, [](double x) { return x * x; }));
    case Step::kSqrt:
      // The root of a negative operand is NaN, so a block whose roots are
      // all finite had none; any other goes lane by lane (a NaN or infinite
      // operand is no refusal there).
      if (!MapUnary<true>(a, target, n,
                          [](double x) { return std::sqrt(x); })) {
        EachLane(a, target, outcomes, n, operation::SquareRoot);
      }
      return true;
    case Step::kAbs:
      MapUnary<false>(a, target, n, [](double x) { return std::fabs(x); });
      return true;
    case Step::kArcSin:
      EachLane(a, target, outcomes, n, operation::ArcSin);
      return true;
    case Step::kArcCos:
      EachLane(a, target, outcomes, n, operation::ArcCos);
      return true;
    case Step::kFactorial:
      EachLane(a, target, outcomes, n, operation::FactorialOf);
      return true;
    case Step::kFloor:
      MapUnary<false>(a, target, n, [](double x) { return std::floor(x); });
      return true;
    case Step::kCeil:
      MapUnary<false>(a, target, n, [](double x) { return std::ceil(x); });
      return true;
    case Step::kRound:
      MapUnary<false>(a, target, n, [](double x) { return std::round(x); });
      return true;
    case Step::kSign:
      MapUnary<false>(a, target, n,
                      [](double x) { return operation::Sign(x); });
      return true;
    case Step::kSinh:
      return checked(MapLibraryCall<true>(
          instruction.a, a, target, n, [](double x) { return std::sinh(x); }));
    case Step::kCosh:
      return checked(MapLibraryCall<true>(
          instruction.a, a, target, n, [](double x) { return std::cosh(x); }));
    case Step::kTanh:
      MapLibraryCall<false>(instruction.a, a, target, n,
                            [](double x) { return std::tanh(x); });
      return true;
    case Step::kLog10:
      if (AnyBelow<false>(a, n, kSmallestPositive)) {
        EachLane(a, target, outcomes, n, operation::Log10);
        return true;
      }
      MapLibraryCall<false>(instruction.a, a, target, n,
                            [](double x) { return std::log10(x); });
      return true;
    case Step::kLog2:
      if (AnyBelow<false>(a, n, kSmallestPositive)) {
        EachLane(a, target, outcomes, n, operation::Log2);
        return true;
      }
      MapLibraryCall<false>(instruction.a, a, target, n,
                            [](double x) { return std::log2(x); });
      return true;
    case Step::kCbrt:
      MapLibraryCall<false>(instruction.a, a, target, n,
                            [](double x) { return operation::CubeRoot(x); });
      return true;
    case Step::kMin:
      MapBinary<false>(a, b, target, n, [](double x, double y) {
        return operation::Min(x, y);
      });
      return true;
    case Step::kMax:
      MapBinary<false>(a, b, target, n, [](double x, double y) {
        return operation::Max(x, y);
      });
      return true;
    case Step::kAtan2:
      MapBinary<false>(a, b, target, n,
                       [](double y, double x) { return std::atan2(y, x); });
      return true;
    case Step::kHypot:
      return checked(MapBinary<true>(
          a, b, target, n, [](double x, double y) { return std::hypot(x, y); }));
    case Step::kMod:
      if (AnyBelow<true>(b, n, kTiny)) {
        EachLane(a, b, target, outcomes, n, operation::Modulo);
        return true;
      }
      MapBinary<false>(a, b, target, n, [](double x, double y) {
        return operation::ModuloOf(x, y);
      });
      return true;
    case Step::kLess:
      MapBinary<false>(a, b, target, n, [](double x, double y) {
        return operation::Truth(x < y);
      });
      return true;
    case Step::kLessEqual:
      MapBinary<false>(a, b, target, n, [](double x, double y) {
        return operation::Truth(x <= y);
      });
      return true;
    case Step::kGreater:
      MapBinary<false>(a, b, target, n, [](double x, double y) {
        return operation::Truth(x > y);
      });
      return true;
    case Step::kGreaterEqual:
      MapBinary<false>(a, b, target, n, [](double x, double y) {
        return operation::Truth(x >= y);
      });
      return true;
    case Step::kEqual:
      MapBinary<false>(a, b, target, n, [](double x, double y) {
        return operation::Truth(x == y);
      });
      return true;
    case Step::kNotEqual:
      MapBinary<false>(a, b, target, n, [](double x, double y) {
        return operation::Truth(x != y);
      });
      return true;
    default:  // pushes, the end and the branches never come here
      return true;
  }
}

// A parked point is marked as cancelled: every loop leaves it alone as it
// leaves a point that has stopped, and should the batch really be cancelled
// while it is parked, that is what it is.
constexpr Outcome kParked = Outcome::kCancelled;

// "kIf" or "kElse": parks the points still going that do not take the
// branch and marks them in the target row; whether any point takes it.
bool ParkOthers(const Instruction& instruction, Block& block) {
  const Lanes condition = block.Resolve(instruction.a);
  const bool takenWhenNonzero = instruction.step == Step::kIf;
  double* const parked = block.scratch.Row(instruction.target);
  Outcome* const outcomes = block.outcomes;
  bool anyTakes = false;
  for (int i = 0; i < block.size; ++i) {
    parked[i] = 0.0;
    if (outcomes[i] != Outcome::kValue) continue;
    if ((condition[i] != 0.0) == takenWhenNonzero) {
      anyTakes = true;
    } else {
      outcomes[i] = kParked;
      parked[i] = 1.0;
    }
  }
  return anyTakes;
}

// "kEndIf": the branch's values for the points that took it; the parked
// points go on.
void EndBranch(const Instruction& instruction, Block& block) {
  const Lanes value = block.Resolve(instruction.a);
  const double* const parked = block.scratch.Row(instruction.b.row);
  double* const target = block.scratch.Row(instruction.target);
  Outcome* const outcomes = block.outcomes;
  for (int i = 0; i < block.size; ++i) {
    if (parked[i] != 0.0) {
      outcomes[i] = Outcome::kValue;
    } else if (outcomes[i] == Outcome::kValue) {
      target[i] = value[i];
    } else {
      target[i] = kStopped;
    }
  }
}

}  // namespace

BatchStop EvaluateBatch(const BatchProgram& program,
                        const FormulaVariables& vars,
                        std::span<const double> xs, std::span<const double> ys,
                        std::span<double> values, std::span<Outcome> outcomes,
                        BatchScratch& scratch, const CancelFlag* cancel) {
  const std::size_t count = xs.size();
  if (ys.size() != count || values.size() != count ||
      outcomes.size() != count) {
    throw std::invalid_argument("EvaluateBatch: spans of different sizes");
  }
  std::fill(outcomes.begin(), outcomes.end(), Outcome::kValue);
  scratch.Reserve(program.Rows());
  for (std::size_t start = 0; start < count; start += BatchProgram::kBlock) {
    const int size = static_cast<int>(
        std::min<std::size_t>(BatchProgram::kBlock, count - start));
    Block block{vars,           xs.data() + start, ys.data() + start, size,
                outcomes.data() + start, scratch, cancel};
    bool cancelled = false;
    const std::vector<Instruction>& instructions = program.Instructions();
    for (std::size_t k = 0; k < instructions.size(); ++k) {
      const Instruction& instruction = instructions[k];
      if (IsCancelled(cancel)) {
        cancelled = true;
        break;
      }
      if (instruction.step == Step::kIf || instruction.step == Step::kElse) {
        if (!ParkOthers(instruction, block)) k = instruction.skipTo - 1;
      } else if (instruction.step == Step::kEndIf) {
        EndBranch(instruction, block);
      } else if (!Run(instruction, block)) {
        cancelled = true;
        break;
      }
    }
    if (cancelled) {
      for (std::size_t i = start; i < count; ++i) {
        if (outcomes[i] == Outcome::kValue) outcomes[i] = Outcome::kCancelled;
      }
      break;
    }
    const Lanes result = block.Resolve(program.Result());
    double* const out = values.data() + start;
    for (int i = 0; i < size; ++i) out[i] = result[i];
    if (program.EndsBadExpression()) {
      for (int i = 0; i < size; ++i) {
        if (block.outcomes[i] == Outcome::kValue) {
          block.outcomes[i] = Outcome::kBadExpression;
        }
      }
    }
  }
  const auto first =
      std::find_if(outcomes.begin(), outcomes.end(),
                   [](Outcome outcome) { return outcome != Outcome::kValue; });
  BatchStop stop;
  stop.index = static_cast<std::size_t>(first - outcomes.begin());
  if (first != outcomes.end()) stop.outcome = *first;
  return stop;
}

}  // namespace graph3d
