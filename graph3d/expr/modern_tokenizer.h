// Splits a formula of the modern language into tokens, each with its
// column.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "graph3d/expr/modern_error.h"

namespace graph3d::modern {

enum class TokenKind : unsigned char {
  kNumber,    // digits with at most one point, and an exponent: 2.5e-3
  kName,      // a letter or "_", then letters, digits and "_"
  kOperator,  // a spelling of kBinaryOperators
  kOpen,      // (
  kClose,     // )
  kComma,     // ,
  kEnd,       // after the last token
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  int column = 1;         // of the first character, counted from 1
  std::string_view text;  // as written (a view into the formula)
  double number = 0.0;    // kNumber only
};

// The tokens of `formula`, the last one kEnd; blanks (space, tab, line
// breaks) may stand between any two. A number too small for a double is 0;
// one too large, a character outside the language or a malformed number is
// an error at its column.
std::optional<FormulaError> Tokenize(std::string_view formula,
                                     std::vector<Token>& tokens);

}  // namespace graph3d::modern
