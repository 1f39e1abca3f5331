// A colour written as "#rrggbb", as files and options give it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "graph3d/types.h"

namespace graph3d {

// "#rrggbb" with hex digits of any case; nothing for another text.
std::optional<RgbColor> ColourFromHex(std::string_view text);

// "#rrggbb" in lower case.
std::string HexOfColour(RgbColor colour);

}  // namespace graph3d
