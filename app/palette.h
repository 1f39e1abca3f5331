// Colour maps for colouring the surface by height.
#pragma once

#include "graph3d/types.h"

namespace persplot {

enum class Palette {
  kViridis,  // dark blue through green to yellow, perceptually uniform
  kCividis,  // blue to yellow, uniform and readable with colour blindness
  kGray,     // dark gray to white
};

// The palette's colour at t from 0 (its dark end) to 1 (its light end): the
// nearest of its 256 entries. t outside 0 ... 1 counts as the nearer end,
// NaN as 0.
graph3d::RgbColor PaletteColour(Palette palette, double t);

}  // namespace persplot
