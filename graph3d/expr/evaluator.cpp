#include "graph3d/expr/evaluator.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "graph3d/draw3d.h"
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

Refusal Power(double a, double b, double& result) {
  if (std::fabs(a) < kTiny && b < 0.0) return message::kBadPowerBase;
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

// The functions, applied to x in place.
Refusal ApplyFunction(unsigned char function, double& x) {
  switch (function) {
    case code::kSin: x = std::sin(x); return nullptr;
    case code::kCos: x = std::cos(x); return nullptr;
    case code::kExp: x = CheckResult(std::exp(x)); return nullptr;
    case code::kLn: return Logarithm(x, x);
    case code::kArcTan: x = std::atan(x); return nullptr;
    case code::kTan: return Tangent(x, x);
    case code::kSqr: x = CheckResult(x * x); return nullptr;
    case code::kSqrt: return SquareRoot(x, x);
    case code::kAbs: x = std::fabs(x); return nullptr;
    case code::kArcSin: return ArcSin(x, x);
    case code::kArcCos: return ArcCos(x, x);
    default: return FactorialOf(x, x);  // code::kFactorial
  }
}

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

// The value left by a finished program; anything but exactly one value is
// a bad expression.
double Finish(const std::array<double, kProgramSlots>& stack, int depth,
              std::string& errorText) {
  if (depth != 1) errorText = message::kEvalBadExpression;
  return depth > 0 ? stack[depth - 1] : 0.0;
}

double Malformed(std::string& errorText) {
  errorText = message::kEvalBadExpression;
  return 0.0;
}

}  // namespace

double EvaluateProgram(const TDraw3D& draw, const PostfixProgram& program,
                       std::string& errorText) {
  if (IsCompilerMessage(errorText)) return 0.0;
  errorText.clear();

  // At most one push per slot, so the stack cannot overflow.
  std::array<double, kProgramSlots> stack;
  int depth = 0;
  for (const PostfixItem& slot : program.items) {
    const unsigned char itemCode = slot.code;
    Refusal refusal = nullptr;
    switch (itemCode) {
      case code::kNumber: stack[depth++] = slot.value; continue;
      case 'X': stack[depth++] = draw.VarX; continue;
      case 'Y': stack[depth++] = draw.VarY; continue;
      case 'Z': stack[depth++] = draw.VarZ; continue;
      case 'K': stack[depth++] = draw.VarK; continue;
      case 'N': stack[depth++] = draw.VarN; continue;
      case 'R': stack[depth++] = draw.VarR; continue;
      case 'S': stack[depth++] = draw.VarS; continue;
      case 'T': stack[depth++] = draw.VarT; continue;
      case '+':
        if (depth < 2) return Malformed(errorText);  // e.g. 'x+'
        --depth;
        stack[depth - 1] = CheckResult(stack[depth - 1] + stack[depth]);
        continue;
      case '-':
        if (depth < 2) return Malformed(errorText);
        --depth;
        stack[depth - 1] = CheckResult(stack[depth - 1] - stack[depth]);
        continue;
      case '*':
        if (depth < 2) return Malformed(errorText);  // e.g. '*x'
        --depth;
        stack[depth - 1] = CheckResult(stack[depth - 1] * stack[depth]);
        continue;
      case '/':
        if (depth < 2) return Malformed(errorText);
        --depth;
        refusal = Divide(stack[depth - 1], stack[depth], stack[depth - 1]);
        break;
      case '^':
        if (depth < 2) return Malformed(errorText);
        --depth;
        refusal = Power(stack[depth - 1], stack[depth], stack[depth - 1]);
        break;
      case code::kUnaryMinus:
        if (depth < 1) return Malformed(errorText);  // a lone '-'
        stack[depth - 1] = -stack[depth - 1];
        continue;
      case code::kEnd:
        return Finish(stack, depth, errorText);
      default:
        // No operand ('sin()'), or a code no compiler writes.
        if (depth < 1 || !code::IsFunction(itemCode)) {
          return Malformed(errorText);
        }
        refusal = ApplyFunction(itemCode, stack[depth - 1]);
        break;
    }
    if (refusal != nullptr) {
      errorText = refusal;
      return 0.0;
    }
  }
  return Finish(stack, depth, errorText);  // no end marker in any slot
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
