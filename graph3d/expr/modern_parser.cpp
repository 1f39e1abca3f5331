/*
 * Builds a syntax tree from tokens by recursive descent, with operator binding handled by one
 * climbing loop instead of a function per level. Binary reads a signed or plain operand, then
 * takes operators as long as they bind strongly enough, calling itself for each right side;
 * parentheses and arguments start again at the weakest binding. Nodes refer to each other by index
 * into one vector, and a node is added after its operands, so operands have smaller indexes than
 * their parent. A method that returns false has left the fault in error_, and its callers pass the
 * false straight up.
 */
#include "graph3d/expr/modern_parser.h"

#include <algorithm>
#include <string>
#include <utility>

#include "graph3d/expr/modern_language.h"

namespace graph3d::modern {
namespace {

using Kind = SyntaxNode::Kind;

// kPower becomes kOperand, which no operator reaches. Calling this with kOperand would leave the
// enum's named values, but it is given only bindings from the operator table.
Binding Stronger(Binding binding) {
  return static_cast<Binding>(static_cast<int>(binding) + 1);
}

// The operator a token spells, or nullptr.
const BinaryOperator* OperatorOf(const Token& token) {
  if (token.kind != TokenKind::kOperator) return nullptr;
  for (const BinaryOperator& op : kBinaryOperators) {
    if (op.spelling == token.text) return &op;
  }
  return nullptr;
}

bool IsSign(const Token& token) {
  return token.kind == TokenKind::kOperator &&
         (token.text == "+" || token.text == "-");
}

class Parser {
 public:
  Parser(std::span<const Token> tokens, SyntaxTree& tree)
      : tokens_(tokens), tree_(tree) {}

  // formula = expression END
  bool Formula() {
    if (Peek().kind == TokenKind::kEnd) {
      error_ = {1, "empty formula"};  // blanks alone too
      return false;
    }
    int root = 0;
    if (!Expression(root)) return false;
    const Token& after = Peek();
    switch (after.kind) {
      case TokenKind::kEnd:
        tree_.root = root;
        return true;
      case TokenKind::kClose:
        return Fail(after, "')' without '('");
      case TokenKind::kComma:
        return Fail(after,
                    "',' outside a function's arguments (the decimal mark is "
                    "'.')");
      default:
        return Fail(after, "operator expected");
    }
  }

  const FormulaError& Error() const { return error_; }

 private:
  // expression = binary(comparison)
  bool Expression(int& node) { return Binary(Binding::kComparison, node); }

  // binary(b) = signed(b) { operator binary(stronger than operator) }
  //   where each operator binds at least as strongly as b, and an
  //   operator that does not group (a comparison) does not follow one of
  //   its binding.
  bool Binary(Binding least, int& node) {
    // Recursion through signs, right operands, parentheses and arguments passes through here, so
    // this one counter bounds the stack. The destructor takes the level back on each return,
    // including the failing ones.
    const Nesting nesting(*this);
    if (depth_ > kMaxNesting) return Fail(Peek(), "formula nested too deeply");
    if (!Signed(least, node)) return false;
    const BinaryOperator* previous = nullptr;
    while (const BinaryOperator* op = OperatorOf(Peek())) {
      // A weaker operator is left unread for the caller's loop: in 2*3+4 the right side of '*'
      // stops at '+', and the outer loop then adds 4 to the finished product.
      if (op->binding < least) break;
      if (previous != nullptr && !op->groups &&
          previous->binding == op->binding) {
        return Fail(Peek(), "comparisons do not chain; use parentheses");
      }
      const Token& spelled = Next();
      int right = 0;
      // Asking for a stronger binding on the right makes equal operators group from the left. In
      // 2^3^2 the right side may hold operands only, so it reads 3 and stops; the loop then makes
      // (2^3) the left operand of the second '^', which gives 64.
      if (!Binary(Stronger(op->binding), right)) return false;
      node = Add({Kind::kBinary, spelled.column, 0.0, {}, op->code,
                  {node, right}});
      previous = op;
    }
    return true;
  }

  // signed(b) = ("+" | "-") binary(b held between kSignCoversAtMost and
  //             kSignCoversAtLeast) | primary
  bool Signed(Binding place, int& node) {
    if (!IsSign(Peek())) return Primary(node);
    const Token& sign = Next();
    // Weaker bindings are smaller numbers, so kSignCoversAtMost is the lower bound. At the start
    // of -x+y the place is kComparison and is raised to kProduct, so the sign stops before '+'.
    // After '^' the place is kOperand and is lowered to kPower, so x^-y^2 takes y^2 under the
    // sign.
    const Binding covered = std::clamp(place, kSignCoversAtMost,
                                       kSignCoversAtLeast);
    int operand = 0;
    if (!Binary(covered, operand)) return false;
    // A plus sign adds no node and so costs no program step.
    node = sign.text == "-"
               ? Add({Kind::kNegate, sign.column, 0.0, {}, 0, {operand}})
               : operand;
    return true;
  }

  // primary = NUMBER | NAME | call | "(" expression ")"
  bool Primary(int& node) {
    const Token& token = Peek();
    switch (token.kind) {
      case TokenKind::kNumber:
        Next();
        node = Add({Kind::kNumber, token.column, token.number, {}, 0, {}});
        return true;
      case TokenKind::kName:
        // Only the parenthesis decides that this is a call; whether the name is a function is left
        // to the compiler.
        if (PeekAfter().kind == TokenKind::kOpen) return Call(node);
        Next();
        node = Add({Kind::kName, token.column, 0.0, token.text, 0, {}});
        return true;
      case TokenKind::kOpen: {
        // Parentheses add no node: the inner expression's index is handed on, and the grouping
        // survives in the tree's shape.
        Next();
        if (!Expression(node)) return false;
        if (Peek().kind != TokenKind::kClose) return Fail(Peek(), "')' expected");
        Next();
        return true;
      }
      default:
        return Fail(token, "operand expected");
    }
  }

  // call = NAME "(" [ expression { "," expression } ] ")"
  bool Call(int& node) {
    const Token& name = Next();
    Next();  // "("
    SyntaxNode call{Kind::kCall, name.column, 0.0, name.text, 0, {}};
    // An empty list is accepted here, and the compiler reports the wrong count. After a comma an
    // operand is required, so max(1,) fails.
    if (Peek().kind == TokenKind::kClose) {
      Next();
      node = Add(std::move(call));
      return true;
    }
    while (true) {
      int argument = 0;
      if (!Expression(argument)) return false;
      call.operands.push_back(argument);
      if (Peek().kind == TokenKind::kClose) break;
      if (Peek().kind != TokenKind::kComma) {
        return Fail(Peek(), "',' or ')' expected");
      }
      Next();
    }
    Next();  // ")"
    node = Add(std::move(call));
    return true;
  }

  // Counts how deep the parser has gone while in scope.
  struct Nesting {
    explicit Nesting(Parser& parser) : parser_(parser) { ++parser_.depth_; }
    ~Nesting() { --parser_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    Parser& parser_;
  };

  const Token& Peek() const { return tokens_[std::min(at_, last_)]; }
  const Token& PeekAfter() const { return tokens_[std::min(at_ + 1, last_)]; }
  // Peeking and reading are held at the last token, so running past the end keeps giving kEnd.
  const Token& Next() { return tokens_[std::min(at_++, last_)]; }

  int Add(SyntaxNode node) {
    tree_.nodes.push_back(std::move(node));
    return static_cast<int>(tree_.nodes.size()) - 1;
  }

  bool Fail(const Token& token, std::string what) {
    error_ = {token.column, std::move(what)};
    return false;
  }

  std::span<const Token> tokens_;
  std::size_t at_ = 0;
  // Relies on tokens_ being declared earlier and not empty; with no tokens the subtraction would
  // wrap around. Parse checks that before it makes a Parser.
  std::size_t last_ = tokens_.size() - 1;  // the kEnd token
  SyntaxTree& tree_;
  int depth_ = 0;
  FormulaError error_;
};

}  // namespace

std::optional<FormulaError> Parse(std::span<const Token> tokens,
                                  SyntaxTree& tree) {
  // Indexes count from an empty node list, so whatever the caller's tree held is dropped first,
  // even when parsing then fails.
  tree = SyntaxTree{};
  if (tokens.empty() || tokens.back().kind != TokenKind::kEnd) {
    return FormulaError{1, "no end token"};  // not what Tokenize gives
  }
  Parser parser(tokens, tree);
  if (!parser.Formula()) return parser.Error();
  return std::nullopt;
}

}  // namespace graph3d::modern
