#include "graph3d/expr/normalizer.h"

#include <cstddef>
#include <string_view>

#include "graph3d/expr/internal/classic_syntax.h"
#include "graph3d/expr/language.h"
#include "graph3d/expr/postfix_program.h"

namespace graph3d {
namespace classic {

// Upper-casing and character check: the text with a decimal comma as a
// point, or the first character that is not part of the language.
std::optional<SyntaxBreach> FindSyntaxBreach(std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char& ch = text[i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch == ',') ch = '.';
    if (!IsFormulaCharacter(static_cast<unsigned char>(ch))) {
      return SyntaxBreach{Breach::kCharacter, i};
    }
  }
  // The grammar, position by position: an operator is not followed by ")"
  // or another operator; a point stands between digits or points; a letter
  // run is a variable, PI, or a function name directly followed by "("; the
  // parentheses are as many opening as closing.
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
      if (i + 1 < text.size() && IsRefusedAfterOperator(text[i + 1])) {
        return SyntaxBreach{Breach::kAfterOperator, i + 1};
      }
    } else if (c == '.') {
      if (i == 0 || i + 1 >= text.size() || !IsDigitOrPoint(text[i - 1]) ||
          !IsDigitOrPoint(text[i + 1])) {
        return SyntaxBreach{Breach::kPoint, i};
      }
    } else if (IsRunStarter(c)) {
      const std::size_t end = RunEnd(text, i);
      if (!IsValidRun(text, i, end)) return SyntaxBreach{Breach::kName, i};
      i = end;
      continue;
    } else {
      return SyntaxBreach{Breach::kName, i};
    }
    ++i;
  }
  if (opening != closing) {
    return SyntaxBreach{Breach::kParentheses, text.size()};
  }
  return std::nullopt;
}

}  // namespace classic

namespace {

using namespace classic;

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
  if (FindSyntaxBreach(text)) return std::nullopt;
  return Encode(text);
}

}  // namespace graph3d
