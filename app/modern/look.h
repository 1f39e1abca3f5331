// How the modern picture looks: its edges, smoothing, axes box and colours.
#pragma once

#include "app/modern/palette.h"

namespace persplot {

// What gives a cell its base colour before the light scales it.
enum class Colouring {
  kTwoColours,  // the classic blue front and orange back
  kHeight,      // the palette's colour for the height of the cell's middle
};

struct ModernLook {
  bool edges = false;
  int supersample = 1;  // 1 ... 4: drawn at this multiple, then averaged
  // The box over the domain from the lowest to the highest defined height,
  // with ticks, numbers and the axes' names.
  bool axes = false;
  // With kHeight, a colour bar at the right edge says which height each
  // colour stands for: the palette's dark end is the lowest cell, its light
  // end the highest, a cell's height being the mean of its four corners'.
  Colouring colouring = Colouring::kTwoColours;
  Palette palette = Palette::kViridis;
};

}  // namespace persplot
