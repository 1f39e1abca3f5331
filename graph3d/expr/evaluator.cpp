#include "graph3d/expr/evaluator.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "graph3d/expr/messages.h"
#include "graph3d/fault.h"

namespace graph3d {
namespace {

// Operands below this magnitude count as zero for division, the base of a
// power, the logarithm and the cosine of the tangent.
constexpr double kTiny = 1e-15;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;

// A refused operation: its message, or nullptr when it went through.
using Refusal = const char*;

Refusal Divide(double a, double b, double& result) {
  if (std::fabs(b) < kTiny) return message::kDivisionByZero;
  result = CheckResult(a / b);
  return nullptr;
}

// x to a small integer power n: the same products as IntPower, which stops
// early only where the remaining products are foreseeable, so the plain loop
// gives the same bits and the same fault at the same step.
constexpr double kSmallExponent = 16.0;

double SmallIntPower(int n, double x) {
  const int count = n < 0 ? -n : n;
  if (count == 0) return 1.0;
  double product = CheckResult(x);  // 1.0 * x, without the wait
  for (int done = 1; done < count; ++done) product = CheckResult(product * x);
  if (n >= 0) return product;
  return CheckedDivide(1.0, product);
}

Refusal Power(double a, double b, double& result) {
  if (std::fabs(a) < kTiny && b < 0.0) return message::kBadPowerBase;
  // x^2 and its kin are by far the most common powers: no rounding call.
  if (b >= -kSmallExponent && b <= kSmallExponent) {
    const int n = static_cast<int>(b);
    if (static_cast<double>(n) == b) {
      result = SmallIntPower(n, a);
      return nullptr;
    }
  }
  const std::int32_t n = RoundToInt32(b);
  if (static_cast<double>(n) == b) {
    result = IntPower(n, a);
    return nullptr;
  }
  if (a < kTiny) return message::kBadPowerBase;  // every negative base too
  result = CheckResult(std::exp(b * std::log(a)));
  return nullptr;
}

Refusal Logarithm(double x, double& result) {
  if (x < kTiny) return message::kBadLogArgument;
  result = std::log(x);
  return nullptr;
}

Refusal Tangent(double x, double& result) {
  const double cosine = std::cos(x);
  if (std::fabs(cosine) < kTiny) return message::kUndefinedTangent;
  result = std::sin(x) / cosine;
  return nullptr;
}

Refusal SquareRoot(double x, double& result) {
  if (x < 0.0) return message::kNegativeSqrtArgument;
  result = std::sqrt(x);
  return nullptr;
}

// arctan(x / sqrt(1 - x^2)) for |x| < 1; 1 - x^2 cannot round to 0 there.
double ArcSinInside(double x) { return std::atan(x / std::sqrt(1.0 - x * x)); }

Refusal ArcSin(double x, double& result) {
  if (std::fabs(x) > 1.0) return message::kBadArcSinArgument;
  if (x == 1.0) {
    result = kHalfPi;
  } else if (x == -1.0) {
    result = -kHalfPi;
  } else {
    result = ArcSinInside(x);
  }
  return nullptr;
}

Refusal ArcCos(double x, double& result) {
  if (std::fabs(x) > 1.0) return message::kBadArcCosArgument;
  if (x == 1.0) {
    result = 0.0;
  } else if (x == -1.0) {
    result = kPi;
  } else {
    result = kHalfPi - ArcSinInside(x);
  }
  return nullptr;
}

Refusal FactorialOf(double x, double& result) {
  if (x < 0.0) return message::kBadFactorialArgument;
  const std::int32_t n = RoundToInt32(x);
  if (static_cast<double>(n) != x) return message::kBadFactorialArgument;
  result = static_cast<double>(Factorial(n));
  return nullptr;
}

// What a slot asks of the walk, numbered densely so that the walk
// dispatches through one small jump table, functions included.
enum class Step : std::uint8_t {
  kMalformed,  // a code no compiler writes
  kNumber, kVarX, kVarY, kVarZ, kVarK, kVarN, kVarR, kVarS, kVarT,
  kAdd, kSubtract, kMultiply, kDivide, kPower, kNegate, kEnd,
  kSin, kCos, kExp, kLn, kArcTan, kTan, kSqr, kSqrt, kAbs, kArcSin, kArcCos,
  kFactorial,
};

constexpr std::array<Step, 256> kStepOf = [] {
  std::array<Step, 256> steps{};
  steps[code::kNumber] = Step::kNumber;
  steps['X'] = Step::kVarX;
  steps['Y'] = Step::kVarY;
  steps['Z'] = Step::kVarZ;
  steps['K'] = Step::kVarK;
  steps['N'] = Step::kVarN;
  steps['R'] = Step::kVarR;
  steps['S'] = Step::kVarS;
  steps['T'] = Step::kVarT;
  steps['+'] = Step::kAdd;
  steps['-'] = Step::kSubtract;
  steps['*'] = Step::kMultiply;
  steps['/'] = Step::kDivide;
  steps['^'] = Step::kPower;
  steps[code::kUnaryMinus] = Step::kNegate;
  steps[code::kEnd] = Step::kEnd;
  steps[code::kSin] = Step::kSin;
  steps[code::kCos] = Step::kCos;
  steps[code::kExp] = Step::kExp;
  steps[code::kLn] = Step::kLn;
  steps[code::kArcTan] = Step::kArcTan;
  steps[code::kTan] = Step::kTan;
  steps[code::kSqr] = Step::kSqr;
  steps[code::kSqrt] = Step::kSqrt;
  steps[code::kAbs] = Step::kAbs;
  steps[code::kArcSin] = Step::kArcSin;
  steps[code::kArcCos] = Step::kArcCos;
  steps[code::kFactorial] = Step::kFactorial;
  return steps;
}();

bool IsCompilerMessage(const std::string& text) {
  // Both compiler messages have the same length; comparing it first keeps
  // the common case (an empty text) to one test.
  constexpr std::string_view kBadExpression = message::kBadExpression;
  constexpr std::string_view kBadNumber = message::kBadNumber;
  static_assert(kBadExpression.size() == kBadNumber.size());
  if (text.size() != kBadExpression.size()) return false;
  return text == kBadExpression || text == kBadNumber;
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

double Malformed(std::string& errorText) {
  errorText = message::kEvalBadExpression;
  return 0.0;
}

}  // namespace

double EvaluateProgram(const FormulaVariables& vars, const PostfixProgram& program,
                       std::string& errorText) {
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
    Refusal refusal = nullptr;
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
        refusal = Divide(second, top, top);
        second = *--next;
        break;
      case Step::kPower:
        if (depth() < 2) return Malformed(errorText);
        refusal = Power(second, top, top);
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
        refusal = Logarithm(top, top);
        break;
      case Step::kArcTan:
        if (depth() < 1) return Malformed(errorText);
        top = std::atan(top);
        continue;
      case Step::kTan:
        if (depth() < 1) return Malformed(errorText);
        refusal = Tangent(top, top);
        break;
      case Step::kSqr:
        if (depth() < 1) return Malformed(errorText);
        top = CheckResult(top * top);
        continue;
      case Step::kSqrt:
        if (depth() < 1) return Malformed(errorText);
        refusal = SquareRoot(top, top);
        break;
      case Step::kAbs:
        if (depth() < 1) return Malformed(errorText);
        top = std::fabs(top);
        continue;
      case Step::kArcSin:
        if (depth() < 1) return Malformed(errorText);
        refusal = ArcSin(top, top);
        break;
      case Step::kArcCos:
        if (depth() < 1) return Malformed(errorText);
        refusal = ArcCos(top, top);
        break;
      case Step::kFactorial:
        if (depth() < 1) return Malformed(errorText);
        refusal = FactorialOf(top, top);
        break;
    }
    if (refusal != nullptr) {
      errorText = refusal;
      return 0.0;
    }
  }
  return finish();  // no end marker in any slot
}

double IntPower(std::int32_t n, double x) {
  const std::uint32_t count = n < 0 ? 0u - static_cast<std::uint32_t>(n)
                                    : static_cast<std::uint32_t>(n);
  double product = 1.0;
  for (std::uint32_t done = 0; done < count; ++done) {
    const double next = product * x;
    // Once the product stops changing, or only flips its sign, the rest of
    // the |n| multiplications are foreseeable; skipping them matters for
    // exponents near 2^31.
    if (Bits(next) == Bits(product)) break;
    if (Bits(next) == Bits(-product)) {
      if ((count - done) % 2 == 1) product = next;
      break;
    }
    product = CheckResult(next);
  }
  if (n >= 0) return product;
  return CheckedDivide(1.0, product);
}

std::int32_t Factorial(std::int32_t n) {
  // Unsigned, so that products past 12! wrap modulo 2^32 as 32-bit signed
  // multiplications would, without overflow. Once 2^32 divides the product
  // it stays 0 (from 34! on).
  std::uint32_t product = 1;
  const std::uint32_t last = n < 2 ? 1u : static_cast<std::uint32_t>(n);
  for (std::uint32_t k = 2; k <= last && product != 0; ++k) product *= k;
  return static_cast<std::int32_t>(product);
}

}  // namespace graph3d
