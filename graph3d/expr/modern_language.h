// The modern formula language as data: its operators with their binding,
// its functions with their arguments, its constants. The tokenizer reads
// the spellings, the parser the binding, the compiler the codes.
//
// Binding, strongest first:
//
//   f(...)  (...)         a call, parentheses
//   ^                     power; groups from the left: 2^3^2 is 64
//   sign + -              covers a product: -x*y is -(x*y), -x^2 is -(x^2);
//                         after * / ^ only a power chain: x*-y^2 is
//                         x*(-(y^2)), x^-y^2 is x^(-(y^2)), x^-y*z is
//                         (x^-y)*z
//   * /                   groups from the left
//   + -                   groups from the left
//   < <= > >= == !=       1 or 0; no chains: a < b < c is an error
//
// Where the classic language accepts a formula, this gives it the same
// program and so the same value: the same binding, "^" from the left, the
// classic functions compiled to the classic codes.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "graph3d/expr/language.h"
#include "graph3d/expr/postfix_program.h"

namespace graph3d::modern {

// How strongly an operator binds, weakest first; kOperand binds a number,
// a name, a call or a parenthesis only.
enum class Binding : std::uint8_t {
  kComparison,
  kSum,
  kProduct,
  kPower,
  kOperand,
};

struct BinaryOperator {
  std::string_view spelling;
  Binding binding;
  bool groups;  // from the left; false: it cannot follow one of its kind
  unsigned char code;
};

// Every operator of two operands. "+" and "-" are signs as well.
inline constexpr BinaryOperator kBinaryOperators[] = {
    // spelling  binding                groups  code
    {"<",  Binding::kComparison,  false,  code::kLess},
    {"<=", Binding::kComparison,  false,  code::kLessEqual},
    {">",  Binding::kComparison,  false,  code::kGreater},
    {">=", Binding::kComparison,  false,  code::kGreaterEqual},
    {"==", Binding::kComparison,  false,  code::kEqual},
    {"!=", Binding::kComparison,  false,  code::kNotEqual},
    {"+",  Binding::kSum,         true,   '+'},
    {"-",  Binding::kSum,         true,   '-'},
    {"*",  Binding::kProduct,     true,   '*'},
    {"/",  Binding::kProduct,     true,   '/'},
    {"^",  Binding::kPower,       true,   '^'},
};

// How far a sign's operand runs on: over the operators its place allows
// (those binding more strongly than the operator before the sign), but
// never over one weaker than a product, and always over a power chain.
inline constexpr Binding kSignCoversAtMost = Binding::kProduct;
inline constexpr Binding kSignCoversAtLeast = Binding::kPower;

inline constexpr int kAnyNumber = std::numeric_limits<int>::max();

struct Function {
  std::string_view name;  // lower case; any case is accepted
  int fewestArguments;
  int mostArguments;
  unsigned char code;  // min and max fold pairwise from the left
};

inline constexpr Function kFunctions[] = {
    // The classic language's, with its codes and so its values and rules.
    {"sin", 1, 1, code::kSin},
    {"cos", 1, 1, code::kCos},
    {"tan", 1, 1, code::kTan},
    {"arctan", 1, 1, code::kArcTan},
    {"arcsin", 1, 1, code::kArcSin},
    {"arccos", 1, 1, code::kArcCos},
    {"exp", 1, 1, code::kExp},
    {"ln", 1, 1, code::kLn},
    {"sqr", 1, 1, code::kSqr},
    {"sqrt", 1, 1, code::kSqrt},
    {"abs", 1, 1, code::kAbs},
    {"fa", 1, 1, code::kFactorial},
    // The modern language's own.
    {"floor", 1, 1, code::kFloor},
    {"ceil", 1, 1, code::kCeil},
    {"round", 1, 1, code::kRound},  // halves away from zero
    {"sign", 1, 1, code::kSign},    // -1, 0 or 1
    {"sinh", 1, 1, code::kSinh},
    {"cosh", 1, 1, code::kCosh},
    {"tanh", 1, 1, code::kTanh},
    {"log10", 1, 1, code::kLog10},
    {"log2", 1, 1, code::kLog2},
    {"cbrt", 1, 1, code::kCbrt},
    {"min", 2, kAnyNumber, code::kMin},
    {"max", 2, kAnyNumber, code::kMax},
    {"atan2", 2, 2, code::kAtan2},  // atan2(y, x)
    {"hypot", 2, 2, code::kHypot},
    {"mod", 2, 2, code::kMod},      // floored: the divisor's sign
    {"if", 3, 3, code::kIf},        // if(c, a, b): a where c is not 0
};

struct Constant {
  std::string_view name;  // lower case; any case is accepted
  double value;
};

inline constexpr Constant kConstants[] = {
    {"pi", kPi},
    {"e", 2.718281828459045},
};

// The variables of an explicit surface z = f(x, y) and of a parametric one.
inline constexpr std::string_view kSurfaceVariables[] = {"x", "y"};
inline constexpr std::string_view kParametricVariables[] = {"u", "v"};

}  // namespace graph3d::modern
