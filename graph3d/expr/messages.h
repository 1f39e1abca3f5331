// The formula language's messages, shown to the user as they stand.
#pragma once

namespace graph3d::message {

// Compiler (no diacritics).
inline constexpr const char* kBadExpression = "Chybny vyraz";
inline constexpr const char* kBadNumber = "Chybne cislo";

// Evaluator.
inline constexpr const char* kEvalBadExpression = "Chybný výraz";
inline constexpr const char* kDivisionByZero = "Dělení nulou";
// Power gives the outcome of this name in two cases: a base within 1e-15 of 0 with a negative
// exponent, or a base below 1e-15 with a fractional one, such as -8 to the power 0.5.
inline constexpr const char* kBadPowerBase = "Nepřípustný základ reálné mocniny";
inline constexpr const char* kBadLogArgument = "Nepřípustný argument logaritmu";
inline constexpr const char* kUndefinedTangent = "Nedefinovaný tangens";
inline constexpr const char* kNegativeSqrtArgument = "Záporný argument odmocniny";
inline constexpr const char* kBadArcSinArgument = "Nepřípustný argument arcsin";
inline constexpr const char* kBadArcCosArgument = "Nepřípustný argument arccos";
// FactorialOf gives the outcome of this name for -1 and for 2.5 alike.
inline constexpr const char* kBadFactorialArgument =
    "Nepřípustný argument faktoriálu";

}  // namespace graph3d::message
