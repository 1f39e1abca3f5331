/*
 * Locates the first fault of a formula by passing it through successive stages: the syntax rules,
 * a trial compilation, and a walk over values and operators. Each stage assumes the earlier ones
 * passed, so their order matters. Two strings of the formula run in parallel: the original
 * supplies columns and quoted text, while the upper-cased copy with points for commas is what gets
 * scanned. Byte positions found in one are used directly in the other, and become character
 * columns only when a fault is built.
 */
#include "graph3d/expr/expression_fault.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "graph3d/expr/compiler.h"
#include "graph3d/expr/internal/classic_syntax.h"
#include "graph3d/expr/messages.h"
#include "graph3d/expr/postfix_program.h"
#include "graph3d/fault.h"

namespace graph3d {
namespace {

using namespace classic;

// UTF-8 continuation bytes have the top bits 10, which the mask 0xC0 isolates. The cast keeps the
// test independent of whether char is signed.
bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The column of byte `position`: the characters before it, plus one.
int ColumnOf(std::string_view text, std::size_t position) {
  int column = 1;
  // Counting only the bytes that start a character makes "é+x" report its "+", at byte 2, as
  // column 2. A position equal to the text's size gives one past the last character.
  for (std::size_t i = 0; i < position && i < text.size(); ++i) {
    if (!IsContinuationByte(text[i])) ++column;
  }
  return column;
}

// The whole character (all bytes of its UTF-8 sequence) at `position`.
std::string_view CharacterAt(std::string_view text, std::size_t position) {
  std::size_t end = position + 1;
  while (end < text.size() && IsContinuationByte(text[end])) ++end;
  return text.substr(position, end - position);
}

std::string CurlyQuoted(std::string_view text) {
  return "“" + std::string(text) + "”";
}

// Takes a byte position, never a column; the conversion happens here alone.
ExpressionFault At(std::string_view formula, std::size_t position,
                   std::string what) {
  return {ColumnOf(formula, position), std::move(what)};
}

// A ")" before its "(", else the first "(" never closed.
std::optional<ExpressionFault> ParenthesisFault(std::string_view formula) {
  // Byte positions of the "(" still waiting for a match, outermost first. In "((x)" the ")" pops
  // the inner one, so front() is byte 0 and the fault is at column 1.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < formula.size(); ++i) {
    if (formula[i] == '(') {
      open.push_back(i);
    } else if (formula[i] == ')') {
      if (open.empty()) return At(formula, i, "“)” closes no “(”");
      open.pop_back();
    }
  }
  if (open.empty()) return std::nullopt;
  return At(formula, open.front(), "“(” is never closed");
}

// Called only for a run that IsValidRun refused, so the tests below sort out why. Names are
// matched against the upper-case text, but the message quotes the formula as it was typed.
ExpressionFault NameFault(std::string_view formula, std::string_view text,
                          std::size_t position) {
  if (!IsRunStarter(text[position])) {
    return At(formula, position,
              CurlyQuoted(formula.substr(position, 1)) +
                  " stands only inside a name (abs, sin, sqrt, …)");
  }
  const std::size_t end = RunEnd(text, position);
  const std::string_view run = formula.substr(position, end - position);
  if (run.size() == 1) {
    return At(formula, position,
              CurlyQuoted(run) + " is no variable (k, n, r, s, t, x, y, z)");
  }
  // A known function name can be refused only because "(" does not follow at once, as in "sin2".
  if (FunctionCode(text.substr(position, end - position)) != 0) {
    return At(formula, position,
              CurlyQuoted(run) + " needs “(” right after it");
  }
  return At(formula, position,
            CurlyQuoted(run) + " is no name of the language");
}

ExpressionFault BreachFault(std::string_view formula, std::string_view text,
                            const SyntaxBreach& breach) {
  const std::size_t at = breach.position;
  switch (breach.breach) {
    case Breach::kCharacter: {
      // Taken from the formula by whole character, so that a multi-byte letter is not quoted as a
      // broken UTF-8 sequence.
      const std::string_view character = CharacterAt(formula, at);
      if (character == " ") {
        return At(formula, at, "a blank is not part of the language");
      }
      if (static_cast<unsigned char>(character[0]) < 0x20) {
        return At(formula, at, "a control character is not part of the language");
      }
      return At(formula, at,
                CurlyQuoted(character) + " is not part of the language");
    }
    // The position is that of the second character, so at - 1 is the operator before it: in "x+*y"
    // the fault is at column 3, "*" after "+".
    case Breach::kAfterOperator:
      return At(formula, at,
                CurlyQuoted(formula.substr(at, 1)) + " cannot follow " +
                    CurlyQuoted(formula.substr(at - 1, 1)));
    case Breach::kPoint:
      return At(formula, at, "a point stands only between digits");
    case Breach::kName:
      return NameFault(formula, text, at);
    case Breach::kParentheses:
      break;
  }
  // With unequal counts, either some ")" meets an empty stack or some "(" stays on it, so a fault
  // is found here.
  if (std::optional<ExpressionFault> fault = ParenthesisFault(formula)) {
    return *fault;
  }
  return {0, "the parentheses do not pair"};  // not reached: counts differ
}

// The first number written with two points (or decimal commas).
std::optional<ExpressionFault> NumberFault(std::string_view formula,
                                           std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsDigitOrPoint(text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && IsDigitOrPoint(text[i])) ++i;
    const std::string_view run = text.substr(start, i - start);
    // The first and last point coincide when there is one, and both are npos when there is none;
    // they differ only for two or more, as in "1.2.3".
    if (run.find('.') != run.rfind('.')) {
      return At(formula, start,
                CurlyQuoted(formula.substr(start, i - start)) +
                    " has more than one point");
    }
  }
  return std::nullopt;
}

// The formula read as values and operators in turn: where the evaluator
// would find an operator without its values, or values left over.
std::optional<ExpressionFault> OrderFault(std::string_view formula,
                                          std::string_view text) {
  // The whole state of the walk: true where a value must come next, false just after one. In "2x"
  // the 2 makes it false, so x at column 2 lacks an operator.
  bool expectingValue = true;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = text[i];
    // A function's "(" counts too, because it is the byte before its argument.
    const bool leading = i == 0 || text[i - 1] == '(';
    std::size_t next = i + 1;
    bool value = false;  // a number, a variable or PI
    bool opens = false;  // a function with its "(", or a "("
    if (IsDigitOrPoint(c)) {
      while (next < text.size() && IsDigitOrPoint(text[next])) ++next;
      value = true;
    } else if (IsRunStarter(c)) {
      next = RunEnd(text, i);
      const std::string_view run = text.substr(i, next - i);
      if (run.size() == 1 || run == kPiName) {
        value = true;
      } else {
        // Skipping it without a check relies on the syntax rules having passed already.
        ++next;  // the "(" that follows every function name
        opens = true;
      }
    } else if (c == '(') {
      opens = true;
    }
    if (value || opens) {
      if (!expectingValue) {
        return At(formula, i,
                  "an operator is missing before " +
                      CurlyQuoted(formula.substr(i, next - i)));
      }
      // After a number or variable an operator must follow; after an opening parenthesis a value
      // is still due.
      expectingValue = opens;
    } else if (c == ')') {
      // Catches "x+()" at column 4. After a complete group the state stays false, since the group
      // itself acts as a value.
      if (expectingValue) {
        return At(formula, i, "a value is missing before “)”");
      }
    } else if (expectingValue) {
      // Only a sign at the start or after "(" stands before a value.
      if (!(leading && (c == '+' || c == '-'))) {
        return At(formula, i,
                  "a value is missing before " +
                      CurlyQuoted(formula.substr(i, 1)));
      }
    } else {
      expectingValue = true;  // a binary operator
    }
    i = next;
  }
  // "x+" ends here with a fault at column 3, one past its last character.
  if (expectingValue) {
    return At(formula, formula.size(),
              "the formula ends where a value is expected");
  }
  return std::nullopt;
}

}  // namespace

std::optional<ExpressionFault> FindExpressionFault(const std::string& formula) {
  if (formula.empty()) return ExpressionFault{0, "the formula is empty"};
  std::string text = formula;
  // Rewrites text in place, so the later stages see the upper-cased form.
  if (const std::optional<SyntaxBreach> breach = FindSyntaxBreach(text)) {
    return BreachFault(formula, text, *breach);
  }
  std::string message;
  PostfixProgram program;
  try {
    CompileExpression(formula, message, program);
  } catch (const FloatingPointFault&) {
    return std::nullopt;  // a number too large: no formula message
  }
  if (message == message::kBadNumber) return NumberFault(formula, text);
  if (message == message::kBadExpression) {
    // Equal counts do not prove pairing: ")x(" passes the syntax rules and is caught here. When
    // the parentheses do pair, the refusal is put down to the compiler's limits on items and
    // operator-stack entries.
    if (std::optional<ExpressionFault> fault = ParenthesisFault(formula)) {
      return fault;
    }
    return ExpressionFault{0, "the formula is too long for the language"};
  }
  // The compiler accepts formulas such as "2x" that leave no single value when evaluated, so
  // success still needs this last walk.
  return OrderFault(formula, text);
}

}  // namespace graph3d
