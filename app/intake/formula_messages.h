// What each message of the formula language means, in English: one home
// for the command line's help and the desktop program's message boxes.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace persplot {

struct FormulaMessageMeaning {
  const char* message;  // as the formula language gives it, in Czech
  // In English; a line break where the help text wraps it.
  const char* meaning;
};

extern const std::array<FormulaMessageMeaning, 11> kFormulaMessageMeanings;

// The meaning of `message` on one line, starting with a capital letter
// ("Division by zero"); empty for a text that is no formula message.
std::string MessageMeaning(std::string_view message);

// A formula message with its meaning, for a line of its own on the command
// line: "Dělení nulou — division by zero"; any other text as it stands.
std::string MessageWithMeaning(std::string_view message);

// The table as the help lists it: each message, then its meaning from the
// 39th column on, continued lines indented to that column.
std::string MessageMeaningsTable();

}  // namespace persplot
