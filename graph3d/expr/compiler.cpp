#include "graph3d/expr/compiler.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "graph3d/expr/internal/token.h"
#include "graph3d/expr/language.h"
#include "graph3d/expr/messages.h"
#include "graph3d/expr/normalizer.h"
#include "graph3d/fault.h"

namespace graph3d {
namespace {

// Operators grouped by how they bind; "(" is a class of its own so that no
// arriving code ever pops it.
enum OperatorClass : std::uint8_t {
  kAdditive,        // + -
  kMultiplicative,  // * /
  kPower,           // ^
  kNegation,        // unary minus
  kFunction,        // 0xC8..0xD3
  kOpenParen,       // (
  kOperatorClasses
};

// Which stack tops an arriving code moves to the output before it is
// pushed. Binding, strongest first: function, ^, * /, unary minus, + -;
// all group from the left, ^ included.
//                       top:  + -    * /    ^      neg    fn     (
constexpr bool kPops[kOperatorClasses][kOperatorClasses] = {
    /* + -  arriving */ {true,  true,  true,  true,  true,  false},
    /* * /  arriving */ {false, true,  true,  false, true,  false},
    /* ^    arriving */ {false, false, true,  false, true,  false},
    /* neg  arriving */ {true,  true,  true,  false, true,  false},
    /* fn   arriving */ {false, false, false, false, true,  false},
    /* (    arriving */ {false, false, false, false, false, false},
};

OperatorClass ClassOf(unsigned char c) {
  switch (c) {
    case '+':
    case '-':
      return kAdditive;
    case '*':
    case '/':
      return kMultiplicative;
    case '^':
      return kPower;
    case code::kUnaryMinus:
      return kNegation;
    case '(':
      return kOpenParen;
    default:
      return kFunction;
  }
}

bool IsDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

bool IsBinaryOperator(unsigned char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

// The value of a run of digits holding at most one point, or the overflow
// fault. Without an exponent, a run out of range is too big exactly when a
// nonzero digit stands before the point; otherwise it is a tiny fraction,
// which becomes 0 like any underflow.
bool ConvertNumber(std::string_view run, double& value) {
  const char* first = run.data();
  const char* last = run.data() + run.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    const std::string_view whole = run.substr(0, run.find('.'));
    if (whole.find_first_not_of('0') != std::string_view::npos) {
      RaiseFault(FaultKind::kOverflow);
    }
    value = 0.0;
    return true;
  }
  return error == std::errc() && end == last;
}

// The program being built and the operator stack, both bounded so that a
// program always keeps at least one end marker.
class Compilation {
 public:
  Compilation() {
    for (PostfixItem& slot : program_.items) slot = {code::kEnd, 0.0};
  }

  // Each returns false when the formula needs more room than there is.
  bool Write(unsigned char itemCode, double value = 0.0) {
    if (written_ >= kProgramSlots - 1) return false;
    program_.items[written_++] = {itemCode, value};
    return true;
  }
  bool Push(unsigned char operatorCode) {
    if (stacked_ >= kMaxStack) return false;
    stack_[stacked_++] = operatorCode;
    return true;
  }
  bool MoveTopToOutput() { return Write(stack_[--stacked_]); }

  bool Empty() const { return stacked_ == 0; }
  unsigned char Top() const { return stack_[stacked_ - 1]; }
  void Pop() { --stacked_; }
  const PostfixProgram& Program() const { return program_; }

 private:
  static constexpr int kMaxStack = kProgramSlots - 1;
  PostfixProgram program_;
  int written_ = 0;
  std::array<unsigned char, kMaxStack> stack_{};
  int stacked_ = 0;
};

// Runs the shunting-yard over the encoded text; the message on failure,
// nullptr on success.
const char* CompileEncoded(const std::string& encoded,
                           Compilation& compilation) {
  int position = 1;
  for (Token token = ReadToken(encoded, position); token.found;
       token = ReadToken(encoded, position)) {
    const unsigned char kind = token.kind;
    int advance = 1;
    if (kind == code::kBadNumber) {
      return message::kBadNumber;
    } else if (kind == code::kNumber) {
      if (!compilation.Write(code::kNumber, token.value)) {
        return message::kBadExpression;
      }
      advance = token.length;
    } else if (kind == code::kPi) {
      if (!compilation.Write(code::kNumber, kPi)) {
        return message::kBadExpression;
      }
    } else if (IsVariableLetter(kind)) {
      if (!compilation.Write(kind)) return message::kBadExpression;
    } else if (kind == '(') {
      if (!compilation.Push(kind)) return message::kBadExpression;
    } else if (kind == ')') {
      while (!compilation.Empty() && compilation.Top() != '(') {
        if (!compilation.MoveTopToOutput()) return message::kBadExpression;
      }
      if (compilation.Empty()) return message::kBadExpression;
      compilation.Pop();
    } else if (IsBinaryOperator(kind) || code::IsUnaryOperation(kind)) {
      const OperatorClass arriving = ClassOf(kind);
      while (!compilation.Empty() &&
             kPops[arriving][ClassOf(compilation.Top())]) {
        if (!compilation.MoveTopToOutput()) return message::kBadExpression;
      }
      if (!compilation.Push(kind)) return message::kBadExpression;
    } else {
      return message::kBadExpression;  // never produced by the normalizer
    }
    position += advance;
  }
  while (!compilation.Empty() && compilation.Top() != '(') {
    if (!compilation.MoveTopToOutput()) return message::kBadExpression;
  }
  return nullptr;
}

}  // namespace

Token ReadToken(const std::string& encoded, int position) {
  Token token;
  if (position < 1 || static_cast<std::size_t>(position) > encoded.size()) {
    return token;
  }
  token.found = true;
  const std::size_t start = static_cast<std::size_t>(position) - 1;
  const char c = encoded[start];
  if (!IsDigitOrPoint(c)) {
    token.kind = static_cast<unsigned char>(c);
    token.length = 1;
    return token;
  }
  std::size_t end = start;
  while (end < encoded.size() && IsDigitOrPoint(encoded[end])) ++end;
  const std::string_view run(encoded.data() + start, end - start);
  token.length = static_cast<int>(run.size());
  const bool valid = run.find('.') == run.rfind('.') &&
                     ConvertNumber(run, token.value);
  token.kind = valid ? code::kNumber : code::kBadNumber;
  if (!valid) token.value = 0.0;
  return token;
}

void CompileExpression(const std::string& formula, std::string& errorText,
                       PostfixProgram& program) {
  const std::optional<std::string> encoded = NormalizeExpression(formula);
  if (!encoded) {
    errorText = message::kBadExpression;
    return;
  }
  Compilation compilation;
  if (const char* failure = CompileEncoded(*encoded, compilation)) {
    errorText = failure;
    return;
  }
  program = compilation.Program();
  // Only a "(" can be left: one whose ")" came before it.
  if (!compilation.Empty()) {
    errorText = message::kBadExpression;
  } else {
    errorText.clear();
  }
}

}  // namespace graph3d
