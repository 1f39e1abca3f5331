// Colour maps for colouring the surface by height.
#pragma once

#include <optional>
#include <string_view>

#include "graph3d/types.h"

namespace persplot {

enum class Palette {
  kViridis,  // dark blue through green to yellow, perceptually uniform
  kCividis,  // blue to yellow, uniform and readable with colour blindness
  kGray,     // dark gray to white
};

// The palette's name as options and settings write it: "viridis",
// "cividis", "gray".
const char* PaletteName(Palette palette);
// The palette a name stands for ("grey" too); nothing for another text.
std::optional<Palette> PaletteNamed(std::string_view name);
// What a palette's name may be, for messages: "viridis, cividis or gray".
inline constexpr const char* kPaletteNames = "viridis, cividis or gray";

// The palette's colour at t from 0 (its dark end) to 1 (its light end): the
// nearest of its 256 entries. t outside 0 ... 1 counts as the nearer end,
// NaN as 0.
graph3d::RgbColor PaletteColour(Palette palette, double t);

// The palette's 256 entries from dark to light, for lookups by index.
const graph3d::RgbColor* PaletteEntries(Palette palette);

// The index of the entry nearest to t, as PaletteColour picks it.
inline int PaletteIndex(double t) {
  if (t >= 1.0) return 255;
  if (t > 0.0) return static_cast<int>(t * 255.0 + 0.5);
  return 0;  // also NaN
}

}  // namespace persplot
