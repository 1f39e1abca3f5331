// Where a formula of the classic language goes wrong, in English, for the
// person who wrote it: the language's own messages ("Chybny vyraz") say
// only that it does.
#pragma once

#include <optional>
#include <string>

namespace graph3d {

struct ExpressionFault {
  // Of the fault, in characters counted from 1; one past the last
  // character when the formula ends too soon, 0 when the fault is the whole
  // formula's (empty, too long).
  int column = 0;
  std::string what;  // "a blank is not part of the language"
};

// The first fault that makes the compiler refuse `formula` ("Chybny
// vyraz", "Chybne cislo") or its evaluation come to no single value
// ("Chybný výraz"), met in the order the language meets them; nothing for a
// formula without one (or one whose number is beyond the double range).
std::optional<ExpressionFault> FindExpressionFault(const std::string& formula);

}  // namespace graph3d
