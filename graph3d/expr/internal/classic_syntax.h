// The classic language's characters, names and rules of order (internal
// to expr/): what the normalizer checks, and where the explanation of a
// refused formula finds the fault.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "graph3d/expr/language.h"
#include "graph3d/expr/postfix_program.h"

namespace graph3d::classic {

// The names a letter run of two or more letters may spell before "(".
// "PI" is the constant, not a function, and is matched on its own.
struct FunctionName {
  std::string_view name;
  unsigned char code;
};
inline constexpr FunctionName kFunctionNames[] = {
    {"ABS", code::kAbs},       {"SIN", code::kSin},
    {"SQR", code::kSqr},       {"SQRT", code::kSqrt},
    {"COS", code::kCos},       {"ARCTAN", code::kArcTan},
    {"ARCSIN", code::kArcSin}, {"ARCCOS", code::kArcCos},
    {"EXP", code::kExp},       {"LN", code::kLn},
    {"TAN", code::kTan},       {"FA", code::kFactorial},
};
inline constexpr std::string_view kPiName = "PI";

inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

inline bool IsOneOf(unsigned char c, std::string_view set) {
  return set.find(static_cast<char>(c)) != std::string_view::npos;
}

inline bool IsNameLetter(unsigned char c) {
  return IsOneOf(c, "ABCEFIKLNOPQRSTXYZ");
}

// B, I, O and Q occur only inside names.
inline bool IsRunStarter(unsigned char c) {
  return IsOneOf(c, "ACEFKLNPRSTXYZ");
}

inline bool IsOperator(unsigned char c) { return IsOneOf(c, "+-*/^"); }

// What may not follow an operator.
inline bool IsRefusedAfterOperator(unsigned char c) {
  return IsOneOf(c, ")*+-/^");
}

// Upper case, after a decimal comma became a point.
inline bool IsFormulaCharacter(unsigned char c) {
  return IsDigit(c) || IsNameLetter(c) || IsOneOf(c, "()*+-./^");
}

inline bool IsDigitOrPoint(unsigned char c) { return IsDigit(c) || c == '.'; }

// Position just past the letter run that starts at `start`.
inline std::size_t RunEnd(std::string_view text, std::size_t start) {
  std::size_t end = start + 1;
  while (end < text.size() && IsNameLetter(text[end])) ++end;
  return end;
}

// Code of a function name, or 0 when `run` names no function.
inline unsigned char FunctionCode(std::string_view run) {
  for (const FunctionName& function : kFunctionNames) {
    if (function.name == run) return function.code;
  }
  return 0;
}

// Whether the letter run text[start, end) is a variable, "PI", or a
// function name with "(" right after it.
inline bool IsValidRun(std::string_view text, std::size_t start,
                       std::size_t end) {
  const std::string_view run = text.substr(start, end - start);
  if (run.size() == 1) return IsVariableLetter(run[0]);
  if (run == kPiName) return true;
  return FunctionCode(run) != 0 && end < text.size() && text[end] == '(';
}

// The first rule a formula breaks before it is encoded, in the order the
// normalizer checks them.
enum class Breach : unsigned char {
  kCharacter,      // a character outside the language
  kAfterOperator,  // an operator followed by ")" or another operator
  kPoint,          // a point not between digits or points
  kName,           // a letter run that is no variable, "PI" or function
                   // name followed by "("
  kParentheses,    // not as many "(" as ")"
};

struct SyntaxBreach {
  Breach breach;
  std::size_t position;  // byte of the text; its end for kParentheses
};

// Upper-cases `text` with a decimal comma as a point, then checks the
// rules; nothing when it keeps them all. An empty text keeps them.
std::optional<SyntaxBreach> FindSyntaxBreach(std::string& text);

}  // namespace graph3d::classic
