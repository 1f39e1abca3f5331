/*
 * Finds the place in a formula that a message is about and quotes the text from there. For a
 * classic refusal FindExpressionFault examines the formula again; a modern message carries its
 * column in its own text. FormulaFaultText gives the place instead of the meaning and falls back
 * to MessageMeaning, whereas FormulaMessageWithPlace keeps message and meaning and adds a second
 * line for classic formulas only.
 */
#include "app/intake/formula_fault_text.h"

#include <charconv>
#include <cstddef>
#include <optional>

#include "app/intake/formula_messages.h"
#include "graph3d/expr/expression_fault.h"
#include "graph3d/expr/messages.h"

namespace persplot {
namespace {

// Characters of a quoted excerpt; a longer rest ends in "…".
constexpr int kExcerptCharacters = 16;

// UTF-8 bytes of the form 10xxxxxx continue a character and so do not count as a new one.
bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// `formula` from character `column` (from 1) on, quoted and shortened;
// empty past its end.
std::string ExcerptFrom(const std::string& formula, int column) {
  std::size_t start = 0;
  // Steps by bytes but counts only where a new character begins. In "xěy", column 3 passes x and
  // the two bytes of ě and stops at byte 3, the y.
  for (int skipped = 1; skipped < column && start < formula.size();) {
    ++start;
    if (start == formula.size() || !IsContinuationByte(formula[start])) {
      ++skipped;
    }
  }
  if (start >= formula.size()) return {};
  std::size_t end = start;
  // The same walk forward, so the cut never splits a character. A rest of exactly 16 characters is
  // quoted whole, without the ellipsis.
  for (int taken = 0; end < formula.size() && taken < kExcerptCharacters;) {
    ++end;
    if (end == formula.size() || !IsContinuationByte(formula[end])) ++taken;
  }
  std::string excerpt = "“" + formula.substr(start, end - start);
  if (end < formula.size()) excerpt += "…";
  return excerpt + "”";
}

bool IsClassicRefusal(std::string_view message) {
  return message == graph3d::message::kBadExpression ||
         message == graph3d::message::kBadNumber ||
         message == graph3d::message::kEvalBadExpression;
}

// The N of a modern compiler's "column N: what".
std::optional<int> ModernColumn(std::string_view message) {
  constexpr std::string_view kColumn = "column ";
  if (message.substr(0, kColumn.size()) != kColumn) return std::nullopt;
  const char* first = message.data() + kColumn.size();
  const char* last = message.data() + message.size();
  int column = 0;
  const auto [end, error] = std::from_chars(first, last, column);
  // The end is tested before *end is read. "column 12: ..." gives 12; "column 12" without a colon,
  // "column 0: ..." and a number too large for int give nothing.
  if (error != std::errc() || end == last || *end != ':' || column < 1) {
    return std::nullopt;
  }
  return column;
}

// Where a classic refusal's formula breaks its first rule; none for other
// messages, or where no rule is found broken.
std::optional<std::string> ClassicFaultPlace(std::string_view message,
                                             const std::string& formula) {
  if (!IsClassicRefusal(message)) return std::nullopt;
  const std::optional<graph3d::ExpressionFault> fault =
      graph3d::FindExpressionFault(formula);
  if (!fault) return std::nullopt;
  std::string text =
      message == graph3d::message::kBadNumber ? "Bad number" : "Bad expression";
  // A fault without a positive column is told without a place. One past the end, such as column 3
  // of "x+", keeps its column but has no excerpt.
  if (fault->column > 0) {
    text += " at column " + std::to_string(fault->column);
    const std::string excerpt = ExcerptFrom(formula, fault->column);
    if (!excerpt.empty()) text += " (" + excerpt + ")";
  }
  return text + ": " + fault->what;
}

}  // namespace

std::string FormulaFaultText(std::string_view message,
                             const std::string& formula, Renderer language) {
  if (language == Renderer::kClassic) {
    if (std::optional<std::string> place = ClassicFaultPlace(message, formula)) {
      return *std::move(place);
    }
  }
  if (language == Renderer::kModern) {
    if (const std::optional<int> column = ModernColumn(message)) {
      const std::string excerpt = ExcerptFrom(formula, *column);
      // A column past the formula's end leaves nothing to quote, so the message's meaning is
      // looked up instead.
      if (!excerpt.empty()) {
        return "The formula from column " + std::to_string(*column) +
               " on: " + excerpt;
      }
    }
  }
  return MessageMeaning(message);
}

std::string FormulaMessageWithPlace(std::string_view message,
                                    const std::string& formula,
                                    Renderer language) {
  std::string text = MessageWithMeaning(message);
  if (language == Renderer::kClassic) {
    if (const std::optional<std::string> place =
            ClassicFaultPlace(message, formula)) {
      text += "\n" + *place;
    }
  }
  return text;
}

}  // namespace persplot
