#include "graph3d/expr/evaluator.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "graph3d/expr/internal/operations.h"
#include "graph3d/expr/internal/steps.h"
#include "graph3d/expr/messages.h"
#include "graph3d/expr/outcome.h"
#include "graph3d/fault.h"

namespace graph3d {
namespace {

bool IsCompilerMessage(const std::string& text) {
  // Both compiler messages have the same length; comparing it first keeps
  // the common case (an empty text) to one test.
  constexpr std::string_view kBadExpression = message::kBadExpression;
  constexpr std::string_view kBadNumber = message::kBadNumber;
  static_assert(kBadExpression.size() == kBadNumber.size());
  if (text.size() != kBadExpression.size()) return false;
  return text == kBadExpression || text == kBadNumber;
}

// The value, or the outcome that ends the evaluation, of `program` at one
// point; `value` is written in every case (0 where nothing is left).
// The end at a result that is not finite; out of the way of the loop.
[[gnu::cold, gnu::noinline]] Outcome FaultAt(double result, double& value) {
  value = 0.0;
  return operation::FaultOfResult(result);
}

// Inlined into both entry points, so that neither pays for the other.
[[gnu::always_inline]] inline Outcome Run(const FormulaVariables& vars,
                                          const PostfixProgram& program,
                                          double& value,
                                          const CancelFlag* cancel) {
  // The top two values of the stack live in `top` and `second`, the values
  // below them in `below`, so that an operation finds its operands in
  // registers. Each push moves `second` down into `below` (before the first
  // two pushes, placeholders), so the number of values on the stack is
  // exactly the number of slots filled in `below`, and one slot a push is
  // all it needs. Jumps only go forward, so no more than kProgramSlots
  // values are ever pushed.
  std::array<double, kProgramSlots> below;
  double* next = below.data();  // the first free slot of `below`
  double top = 0.0;
  double second = 0.0;
  const auto depth = [&] { return next - below.data(); };
  const auto push = [&](double pushed) {
    *next++ = second;
    second = top;
    top = pushed;
  };
  // The operation's result replaces the two operands.
  const auto pop = [&](double result) {
    top = result;
    second = *--next;
  };
  const auto malformed = [&] {
    value = 0.0;
    return Outcome::kBadExpression;
  };
  // The value left by a finished program; anything but exactly one value
  // is a bad expression.
  const auto finish = [&] {
    value = depth() > 0 ? top : 0.0;
    return depth() == 1 ? Outcome::kValue : Outcome::kBadExpression;
  };

  const PostfixItem* const end = program.items.data() + kProgramSlots;
  // Where a jump from `slot` goes on: as many slots on as its value says,
  // inside the program; nullptr for any other value.
  const auto jumpTarget = [&](const PostfixItem* slot) -> const PostfixItem* {
    const double by = slot->value;
    if (!(by >= 1.0 && by < static_cast<double>(end - slot))) return nullptr;
    return slot + static_cast<int>(by);
  };
  for (const PostfixItem* slot = program.items.data(); slot != end; ++slot) {
    Outcome outcome = Outcome::kValue;
    switch (kStepOf[slot->code]) {
      case Step::kMalformed: return malformed();
      case Step::kNumber: push(slot->value); continue;
      case Step::kVarX: push(vars.VarX); continue;
      case Step::kVarY: push(vars.VarY); continue;
      case Step::kVarZ: push(vars.VarZ); continue;
      case Step::kVarK: push(vars.VarK); continue;
      case Step::kVarN: push(vars.VarN); continue;
      case Step::kVarR: push(vars.VarR); continue;
      case Step::kVarS: push(vars.VarS); continue;
      case Step::kVarT: push(vars.VarT); continue;
      case Step::kAdd: {
        if (depth() < 2) return malformed();  // e.g. 'x+'
        const double result = second + top;
        if (!operation::IsFinite(result)) return FaultAt(result, value);
        pop(result);
        continue;
      }
      case Step::kSubtract: {
        if (depth() < 2) return malformed();
        const double result = second - top;
        if (!operation::IsFinite(result)) return FaultAt(result, value);
        pop(result);
        continue;
      }
      case Step::kMultiply: {
        if (depth() < 2) return malformed();  // e.g. '*x'
        const double result = second * top;
        if (!operation::IsFinite(result)) return FaultAt(result, value);
        pop(result);
        continue;
      }
      case Step::kDivide:
        if (depth() < 2) return malformed();
        outcome = operation::Divide(second, top, top);
        second = *--next;
        break;
      case Step::kPower:
        if (depth() < 2) return malformed();
        outcome = operation::Power(second, top, top, cancel);
        second = *--next;
        break;
      case Step::kNegate:
        if (depth() < 1) return malformed();  // a lone '-'
        top = -top;
        continue;
      case Step::kEnd:
        return finish();
      // The functions; without an operand ('sin()') the program is
      // malformed.
      case Step::kSin:
        if (depth() < 1) return malformed();
        top = std::sin(top);
        continue;
      case Step::kCos:
        if (depth() < 1) return malformed();
        top = std::cos(top);
        continue;
      case Step::kExp: {
        if (depth() < 1) return malformed();
        const double result = std::exp(top);
        if (!operation::IsFinite(result)) return FaultAt(result, value);
        top = result;
        continue;
      }
      case Step::kLn:
        if (depth() < 1) return malformed();
        outcome = operation::Logarithm(top, top);
        break;
      case Step::kArcTan:
        if (depth() < 1) return malformed();
        top = std::atan(top);
        continue;
      case Step::kTan:
        if (depth() < 1) return malformed();
        outcome = operation::Tangent(top, top);
        break;
      case Step::kSqr: {
        if (depth() < 1) return malformed();
        const double result = top * top;
        if (!operation::IsFinite(result)) return FaultAt(result, value);
        top = result;
        continue;
      }
      case Step::kSqrt:
        if (depth() < 1) return malformed();
        outcome = operation::SquareRoot(top, top);
        break;
      case Step::kAbs:
        if (depth() < 1) return malformed();
        top = std::fabs(top);
        continue;
      case Step::kArcSin:
        if (depth() < 1) return malformed();
        outcome = operation::ArcSin(top, top);
        break;
      case Step::kArcCos:
        if (depth() < 1) return malformed();
        outcome = operation::ArcCos(top, top);
        break;
      case Step::kFactorial:
        if (depth() < 1) return malformed();
        outcome = operation::FactorialOf(top, top);
        break;
      case Step::kFloor:
        if (depth() < 1) return malformed();
        top = std::floor(top);
        continue;
      case Step::kCeil:
        if (depth() < 1) return malformed();
        top = std::ceil(top);
        continue;
      case Step::kRound:
        if (depth() < 1) return malformed();
        top = std::round(top);
        continue;
      case Step::kSign:
        if (depth() < 1) return malformed();
        top = operation::Sign(top);
        continue;
      case Step::kSinh: {
        if (depth() < 1) return malformed();
        const double result = std::sinh(top);
        if (!operation::IsFinite(result)) return FaultAt(result, value);
        top = result;
        continue;
      }
      case Step::kCosh: {
        if (depth() < 1) return malformed();
        const double result = std::cosh(top);
        if (!operation::IsFinite(result)) return FaultAt(result, value);
        top = result;
        continue;
      }
      case Step::kTanh:
        if (depth() < 1) return malformed();
        top = std::tanh(top);
        continue;
      case Step::kLog10:
        if (depth() < 1) return malformed();
        outcome = operation::Log10(top, top);
        break;
      case Step::kLog2:
        if (depth() < 1) return malformed();
        outcome = operation::Log2(top, top);
        break;
      case Step::kCbrt:
        if (depth() < 1) return malformed();
        top = operation::CubeRoot(top);
        continue;
      case Step::kMin:
        if (depth() < 2) return malformed();
        pop(operation::Min(second, top));
        continue;
      case Step::kMax:
        if (depth() < 2) return malformed();
        pop(operation::Max(second, top));
        continue;
      case Step::kAtan2:
        if (depth() < 2) return malformed();
        pop(std::atan2(second, top));
        continue;
      case Step::kHypot: {
        if (depth() < 2) return malformed();
        const double result = std::hypot(second, top);
        if (!operation::IsFinite(result)) return FaultAt(result, value);
        pop(result);
        continue;
      }
      case Step::kMod:
        if (depth() < 2) return malformed();
        outcome = operation::Modulo(second, top, top);
        second = *--next;
        break;
      case Step::kLess:
        if (depth() < 2) return malformed();
        pop(operation::Truth(second < top));
        continue;
      case Step::kLessEqual:
        if (depth() < 2) return malformed();
        pop(operation::Truth(second <= top));
        continue;
      case Step::kGreater:
        if (depth() < 2) return malformed();
        pop(operation::Truth(second > top));
        continue;
      case Step::kGreaterEqual:
        if (depth() < 2) return malformed();
        pop(operation::Truth(second >= top));
        continue;
      case Step::kEqual:
        if (depth() < 2) return malformed();
        pop(operation::Truth(second == top));
        continue;
      case Step::kNotEqual:
        if (depth() < 2) return malformed();
        pop(operation::Truth(second != top));
        continue;
      case Step::kIf: {
        if (depth() < 1) return malformed();
        const PostfixItem* const elseBranch = jumpTarget(slot);
        if (elseBranch == nullptr) return malformed();
        const bool holds = top != 0.0;
        top = second;  // the condition is taken off the stack
        second = *--next;
        if (!holds) slot = elseBranch - 1;
        continue;
      }
      case Step::kElse: {  // the end of the branch taken
        const PostfixItem* const endIf = jumpTarget(slot);
        if (endIf == nullptr) return malformed();
        slot = endIf - 1;
        continue;
      }
      case Step::kEndIf:
        continue;
    }
    if (outcome != Outcome::kValue) {
      value = 0.0;
      return outcome;
    }
  }
  return finish();  // no end marker in any slot
}

}  // namespace

double EvaluateProgram(const FormulaVariables& vars,
                       const PostfixProgram& program, std::string& errorText,
                       const CancelFlag* cancel) {
  if (IsCompilerMessage(errorText)) return 0.0;
  errorText.clear();
  double value = 0.0;
  const Outcome outcome = Run(vars, program, value, cancel);
  if (outcome != Outcome::kValue) {
    ThrowIfFaultOrCancelled(outcome);
    errorText = MessageOf(outcome);
  }
  return value;
}

Outcome EvaluatePoint(const PostfixProgram& program,
                      const FormulaVariables& vars, double& value,
                      const CancelFlag* cancel) {
  return Run(vars, program, value, cancel);
}

}  // namespace graph3d
