// What the formula language's compiler and evaluators share besides the
// program format: its variable letters and its constant pi.
#pragma once

#include <string_view>

namespace graph3d {

// The variables a formula may name, one letter each.
inline constexpr std::string_view kVariableLetters = "KNRSTXYZ";

inline constexpr bool IsVariableLetter(unsigned char c) {
  return kVariableLetters.find(static_cast<char>(c)) != std::string_view::npos;
}

// The doubles nearest to pi and pi/2: "PI" in a formula, arccos(-1),
// arcsin(+-1).
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kHalfPi = 1.5707963267948966;

}  // namespace graph3d
