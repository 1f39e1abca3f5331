#include "graph3d/expr/normalizer.h"

#include <cstddef>
#include <string_view>

#include "graph3d/expr/language.h"
#include "graph3d/expr/postfix_program.h"

namespace graph3d {
namespace {

// The names a letter run of two or more letters may spell before "(".
// "PI" is the constant, not a function, and is matched on its own.
struct FunctionName {
  std::string_view name;
  unsigned char code;
};
constexpr FunctionName kFunctionNames[] = {
    {"ABS", code::kAbs},       {"SIN", code::kSin},
    {"SQR", code::kSqr},       {"SQRT", code::kSqrt},
    {"COS", code::kCos},       {"ARCTAN", code::kArcTan},
    {"ARCSIN", code::kArcSin}, {"ARCCOS", code::kArcCos},
    {"EXP", code::kExp},       {"LN", code::kLn},
    {"TAN", code::kTan},       {"FA", code::kFactorial},
};
constexpr std::string_view kPiName = "PI";

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool IsOneOf(unsigned char c, std::string_view set) {
  return set.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsNameLetter(unsigned char c) { return IsOneOf(c, "ABCEFIKLNOPQRSTXYZ"); }

// B, I, O and Q occur only inside names.
bool IsRunStarter(unsigned char c) { return IsOneOf(c, "ACEFKLNPRSTXYZ"); }

bool IsOperator(unsigned char c) { return IsOneOf(c, "+-*/^"); }

bool IsFormulaCharacter(unsigned char c) {
  return IsDigit(c) || IsNameLetter(c) || IsOneOf(c, "()*+-./^");
}

// Position just past the letter run that starts at `start`.
std::size_t RunEnd(std::string_view text, std::size_t start) {
  std::size_t end = start + 1;
  while (end < text.size() && IsNameLetter(text[end])) ++end;
  return end;
}

// Code of a function name, or 0 when `run` names no function.
unsigned char FunctionCode(std::string_view run) {
  for (const FunctionName& function : kFunctionNames) {
    if (function.name == run) return function.code;
  }
  return 0;
}

// Whether the letter run text[start, end) is a variable, "PI", or a
// function name with "(" right after it.
bool IsValidRun(std::string_view text, std::size_t start, std::size_t end) {
  const std::string_view run = text.substr(start, end - start);
  if (run.size() == 1) return IsVariableLetter(run[0]);
  if (run == kPiName) return true;
  return FunctionCode(run) != 0 && end < text.size() && text[end] == '(';
}

bool IsDigitOrPoint(unsigned char c) { return IsDigit(c) || c == '.'; }

// Upper-casing and character check: the text with a decimal comma as a
// point, or false when a character is not part of the language.
bool PrepareText(std::string& text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch == ',') ch = '.';
    if (!IsFormulaCharacter(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

// The grammar, position by position: an operator is not followed by ")" or
// another operator; a point stands between digits or points; a letter run is
// a variable, PI, or a function name directly followed by "("; the
// parentheses are as many opening as closing.
bool PassesSyntax(std::string_view text) {
  int opening = 0;
  int closing = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = text[i];
    if (c == '(') {
      ++opening;
    } else if (c == ')') {
      ++closing;
    } else if (IsDigit(c)) {
      // no rule
    } else if (IsOperator(c)) {
      if (i + 1 < text.size() && IsOneOf(text[i + 1], ")*+-/^")) return false;
    } else if (c == '.') {
      if (i == 0 || i + 1 >= text.size()) return false;
      if (!IsDigitOrPoint(text[i - 1]) || !IsDigitOrPoint(text[i + 1])) {
        return false;
      }
    } else if (IsRunStarter(c)) {
      const std::size_t end = RunEnd(text, i);
      if (!IsValidRun(text, i, end)) return false;
      i = end;
      continue;
    } else {
      return false;
    }
    ++i;
  }
  return opening == closing;
}

// Each name as one code, a leading sign (at the start or after "(") as the
// unary-minus code or dropped; the rest copied.
std::string Encode(std::string_view text) {
  std::string encoded;
  encoded.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = text[i];
    const bool leading = i == 0 || text[i - 1] == '(';
    if (IsRunStarter(c)) {
      const std::size_t end = RunEnd(text, i);
      const std::string_view run = text.substr(i, end - i);
      if (run.size() == 1) {
        encoded += static_cast<char>(c);
      } else if (run == kPiName) {
        encoded += static_cast<char>(code::kPi);
      } else {
        encoded += static_cast<char>(FunctionCode(run));
      }
      i = end;
      continue;
    }
    if (c == '+' && leading) {
      // unary plus changes nothing
    } else if (c == '-' && leading) {
      encoded += static_cast<char>(code::kUnaryMinus);
    } else {
      encoded += static_cast<char>(c);
    }
    ++i;
  }
  return encoded;
}

}  // namespace

std::optional<std::string> NormalizeExpression(const std::string& formula) {
  // An empty formula has nothing to plot.
  if (formula.empty()) return std::nullopt;
  std::string text = formula;
  if (!PrepareText(text) || !PassesSyntax(text)) return std::nullopt;
  return Encode(text);
}

}  // namespace graph3d
