// The modern language's texts for how an evaluation at a point ends, in
// English; the classic language keeps its own (messages.h).
#pragma once

namespace graph3d::modern_message {

inline constexpr const char* kDivisionByZero = "division by zero";
inline constexpr const char* kBadPowerBase =
    "power of a base near 0 with a negative exponent, or of a negative base "
    "with a fractional one";
inline constexpr const char* kBadLogArgument =
    "logarithm of 0 or a negative number";
inline constexpr const char* kUndefinedTangent = "tangent where cos is 0";
inline constexpr const char* kNegativeSqrtArgument =
    "square root of a negative number";
inline constexpr const char* kBadArcSinArgument =
    "arcsin of a number beyond -1..1";
inline constexpr const char* kBadArcCosArgument =
    "arccos of a number beyond -1..1";
inline constexpr const char* kBadFactorialArgument =
    "factorial of a negative or fractional number";
inline constexpr const char* kBadExpression =
    "the program does not come to one value";
inline constexpr const char* kOverflow = "floating-point overflow";
inline constexpr const char* kInvalidOperation =
    "invalid floating-point operation";

}  // namespace graph3d::modern_message
