// Parses the tokens of a modern-language formula into a syntax tree, by
// recursive descent over the binding of modern_language.h.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "graph3d/expr/modern_error.h"
#include "graph3d/expr/modern_tokenizer.h"

namespace graph3d::modern {

struct SyntaxNode {
  enum class Kind : unsigned char {
    kNumber,
    kName,    // a variable, constant or parameter: the compiler decides
    kNegate,  // a "-" sign; a "+" sign leaves no node
    kBinary,  // operands[0] op operands[1]
    kCall,    // name(operands...)
  };
  Kind kind = Kind::kNumber;
  int column = 1;         // of the number, name or operator
  double number = 0.0;    // kNumber
  std::string_view name;  // kName and kCall, as written
  unsigned char code = 0;  // kBinary: the operator's program code
  std::vector<int> operands;  // indices into SyntaxTree::nodes
};

struct SyntaxTree {
  std::vector<SyntaxNode> nodes;
  int root = 0;
};

// Parentheses, signs and calls nest at most this deep: deeper formulas
// could not fit the program anyway, and the parser's recursion stays short.
inline constexpr int kMaxNesting = 256;

// The tree of `tokens` (as Tokenize gives them, ending in kEnd), or the
// first syntax error with its column. Names are not looked up here.
std::optional<FormulaError> Parse(std::span<const Token> tokens,
                                  SyntaxTree& tree);

}  // namespace graph3d::modern
