/*
 * Looks up formula messages in one table and words their meanings for a message box, a
 * command-line message and the help listing. A message matches only as a whole, so a text with
 * anything added finds no meaning. The line breaks in the table serve the listing; MessageMeaning
 * turns them into blanks.
 */
#include "app/intake/formula_messages.h"

#include <cctype>
#include <cstddef>

#include "graph3d/expr/messages.h"

namespace persplot {
namespace {

// Counted from 0, which makes it the 39th column.
constexpr std::size_t kMeaningColumn = 38;

// Columns a UTF-8 text takes: one per character, not per byte.
std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

}  // namespace

using namespace graph3d::message;

// The header declares the same array size, so a new entry changes both places.
const std::array<FormulaMessageMeaning, 11> kFormulaMessageMeanings{{
    {kBadExpression, "bad expression: the formula breaks a\nrule of the language"},
    {kBadNumber, "bad number: more than one point"},
    {kEvalBadExpression,
     "bad expression: the formula does not\ncome to one value (2pi, x+, sin())"},
    {kDivisionByZero, "division by zero"},
    {kBadPowerBase,
     "inadmissible base of a power: near\n0 with a negative exponent, or below\n"
     "1e-15 with an exponent not whole"},
    {kBadLogArgument, "inadmissible argument of ln"},
    {kUndefinedTangent, "undefined tangent"},
    {kNegativeSqrtArgument, "negative argument of sqrt"},
    {kBadArcSinArgument, "argument of arcsin beyond -1..1"},
    {kBadArcCosArgument, "argument of arccos beyond -1..1"},
    {kBadFactorialArgument, "argument of fa negative or not\nwhole"},
}};

std::string MessageMeaning(std::string_view message) {
  for (const FormulaMessageMeaning& entry : kFormulaMessageMeanings) {
    if (message != entry.message) continue;
    std::string line = entry.meaning;
    for (char& c : line) {
      if (c == '\n') c = ' ';
    }
    line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    return line;
  }
  return {};
}

std::string MessageWithMeaning(std::string_view message) {
  std::string meaning = MessageMeaning(message);
  if (meaning.empty()) return std::string(message);
  // Undoes the capital set by MessageMeaning, since the meaning now follows a dash.
  meaning[0] =
      static_cast<char>(std::tolower(static_cast<unsigned char>(meaning[0])));
  return std::string(message) + " — " + meaning;
}

std::string MessageMeaningsTable() {
  std::string table;
  for (const FormulaMessageMeaning& entry : kFormulaMessageMeanings) {
    const std::string_view message = entry.message;
    table += "  ";
    table += message;
    // The message must take at most 36 columns, or the unsigned subtraction wraps to a huge count.
    // One of 12 characters gets 24 blanks, even if accents make it 14 bytes long.
    table.append(kMeaningColumn - 2 - Columns(message), ' ');
    for (const char* c = entry.meaning; *c != '\0'; ++c) {
      table += *c;
      if (*c == '\n') table.append(kMeaningColumn, ' ');
    }
    table += '\n';
  }
  return table;
}

}  // namespace persplot
