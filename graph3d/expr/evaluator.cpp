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

double Malformed(std::string& errorText) {
  errorText = message::kEvalBadExpression;
  return 0.0;
}

}  // namespace

double EvaluateProgram(const FormulaVariables& vars,
                       const PostfixProgram& program, std::string& errorText,
                       const CancelFlag* cancel) {
  if (IsCompilerMessage(errorText)) return 0.0;
  errorText.clear();

  // The top two values of the stack live in `top` and `second`, the values
  // below them in `below`, so that an operation finds its operands in
  // registers. Each push moves `second` down into `below` (before the first
  // two pushes, placeholders), so the number of values on the stack is
  // exactly the number of slots filled in `below`, and one slot a push is
  // all it needs.
  std::array<double, kProgramSlots> below;
  double* next = below.data();  // the first free slot of `below`
  double top = 0.0;
  double second = 0.0;
  const auto depth = [&] { return next - below.data(); };
  const auto push = [&](double value) {
    *next++ = second;
    second = top;
    top = value;
  };
  // The operation's result replaces the two operands.
  const auto pop = [&](double result) {
    top = result;
    second = *--next;
  };
  // The value left by a finished program; anything but exactly one value
  // is a bad expression.
  const auto finish = [&] {
    if (depth() != 1) errorText = message::kEvalBadExpression;
    return depth() > 0 ? top : 0.0;
  };

  const PostfixItem* const end = program.items.data() + kProgramSlots;
  for (const PostfixItem* slot = program.items.data(); slot != end; ++slot) {
    Outcome outcome = Outcome::kValue;
    switch (kStepOf[slot->code]) {
      case Step::kMalformed: return Malformed(errorText);
      case Step::kNumber: push(slot->value); continue;
      case Step::kVarX: push(vars.VarX); continue;
      case Step::kVarY: push(vars.VarY); continue;
      case Step::kVarZ: push(vars.VarZ); continue;
      case Step::kVarK: push(vars.VarK); continue;
      case Step::kVarN: push(vars.VarN); continue;
      case Step::kVarR: push(vars.VarR); continue;
      case Step::kVarS: push(vars.VarS); continue;
      case Step::kVarT: push(vars.VarT); continue;
      case Step::kAdd:
        if (depth() < 2) return Malformed(errorText);  // e.g. 'x+'
        pop(CheckResult(second + top));
        continue;
      case Step::kSubtract:
        if (depth() < 2) return Malformed(errorText);
        pop(CheckResult(second - top));
        continue;
      case Step::kMultiply:
        if (depth() < 2) return Malformed(errorText);  // e.g. '*x'
        pop(CheckResult(second * top));
        continue;
      case Step::kDivide:
        if (depth() < 2) return Malformed(errorText);
        outcome = operation::Divide(second, top, top);
        second = *--next;
        break;
      case Step::kPower:
        if (depth() < 2) return Malformed(errorText);
        outcome = operation::Power(second, top, top, cancel);
        second = *--next;
        break;
      case Step::kNegate:
        if (depth() < 1) return Malformed(errorText);  // a lone '-'
        top = -top;
        continue;
      case Step::kEnd:
        return finish();
      // The functions; without an operand ('sin()') the program is
      // malformed.
      case Step::kSin:
        if (depth() < 1) return Malformed(errorText);
        top = std::sin(top);
        continue;
      case Step::kCos:
        if (depth() < 1) return Malformed(errorText);
        top = std::cos(top);
        continue;
      case Step::kExp:
        if (depth() < 1) return Malformed(errorText);
        top = CheckResult(std::exp(top));
        continue;
      case Step::kLn:
        if (depth() < 1) return Malformed(errorText);
        outcome = operation::Logarithm(top, top);
        break;
      case Step::kArcTan:
        if (depth() < 1) return Malformed(errorText);
        top = std::atan(top);
        continue;
      case Step::kTan:
        if (depth() < 1) return Malformed(errorText);
        outcome = operation::Tangent(top, top);
        break;
      case Step::kSqr:
        if (depth() < 1) return Malformed(errorText);
        top = CheckResult(top * top);
        continue;
      case Step::kSqrt:
        if (depth() < 1) return Malformed(errorText);
        outcome = operation::SquareRoot(top, top);
        break;
      case Step::kAbs:
        if (depth() < 1) return Malformed(errorText);
        top = std::fabs(top);
        continue;
      case Step::kArcSin:
        if (depth() < 1) return Malformed(errorText);
        outcome = operation::ArcSin(top, top);
        break;
      case Step::kArcCos:
        if (depth() < 1) return Malformed(errorText);
        outcome = operation::ArcCos(top, top);
        break;
      case Step::kFactorial:
        if (depth() < 1) return Malformed(errorText);
        outcome = operation::FactorialOf(top, top);
        break;
    }
    if (outcome != Outcome::kValue) {
      ThrowIfFaultOrCancelled(outcome);
      errorText = MessageOf(outcome);
      return 0.0;
    }
  }
  return finish();  // no end marker in any slot
}

}  // namespace graph3d
