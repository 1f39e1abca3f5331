// How the modern picture looks: its edges, smoothing, axes box, colours,
// light and background.
#pragma once

#include "app/modern/palette.h"
#include "app/modern/surface_lines.h"
#include "app/modern/picture_texts.h"
#include "app/picture/background.h"
#include "graph3d/light.h"

namespace persplot {

// What gives a cell its base colour before the light scales it.
enum class Colouring {
  kTwoColours,  // the classic blue front and orange back
  kHeight,      // the palette's colour for the height of the cell's middle
};

// How the light varies over a cell.
enum class Shading {
  // A normal at every lattice point from the heights about it, the light
  // worked out at every pixel from the normal interpolated there (and with
  // colour by height, the height too).
  kSmooth,
  kFlat,  // one colour a cell, from its own plane's normal; no highlight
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
  Shading shading = Shading::kSmooth;
  // The ambient share and the highlight; the rest as graph3d::Lighting's
  // defaults.
  graph3d::Lighting lighting;
  // A light that turns with the eye (30 degrees right of it and above it),
  // rather than the light's angles.
  bool headLight = false;
  Background background;
  SurfaceLines lines;  // contour and mesh lines
  PictureTexts texts;  // the title and the axes' names

  // The look of the modern picture before the light of ambient, highlight
  // and smooth shading: flat cells, no ambient light, the classic
  // background. Older pictures keep their bytes with it.
  static ModernLook OldColours() {
    ModernLook look;
    look.shading = Shading::kFlat;
    look.lighting.ambient = 0.0;
    look.background = Background::Classic();
    return look;
  }
};

}  // namespace persplot
