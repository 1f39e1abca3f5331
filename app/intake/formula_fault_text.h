// The line under a formula's message in the desktop program's box: what
// went wrong and where in the formula.
#pragma once

#include <string>
#include <string_view>

#include "app/renderer.h"

namespace persplot {

// For a classic formula the language refused ("Chybny vyraz"), its fault
// and column in English: "Bad expression at column 4 (“ x”): a blank is
// not part of the language". For a modern formula's "column N: ..." the
// formula from that column on. For any other message, its meaning
// (MessageMeaning), empty when it has none.
std::string FormulaFaultText(std::string_view message,
                             const std::string& formula, Renderer language);

// The message as the command line prints it: with its meaning
// (MessageWithMeaning), and for a classic refusal a second line saying
// where the formula breaks the rule (FormulaFaultText's line).
std::string FormulaMessageWithPlace(std::string_view message,
                                    const std::string& formula,
                                    Renderer language);

}  // namespace persplot
