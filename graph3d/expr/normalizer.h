// Checks a formula against the grammar and encodes it for the compiler.
#pragma once

#include <optional>
#include <string>

namespace graph3d {

// The encoded text of `formula` (upper case, decimal comma as point, each
// function name one code byte 0xC8..0xD3, a leading sign resolved into
// 0xC7 or dropped, PI as "P"), or nothing when the formula breaks a rule
// (the compiler then reports "Chybny vyraz"). An empty formula is rejected
// too.
std::optional<std::string> NormalizeExpression(const std::string& formula);

}  // namespace graph3d
