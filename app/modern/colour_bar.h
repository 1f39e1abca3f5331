// The colour bar at the picture's right edge: which height each colour of
// the palette stands for, with ticks at round numbers.
#pragma once

#include <string>
#include <vector>

#include "app/modern/palette.h"
#include "graph3d/axes_box.h"
#include "graph3d/canvas.h"

namespace persplot {

struct ColourBarLayout {
  double lowHeight = 0.0;   // at the bar's bottom
  double highHeight = 0.0;  // at its top
  graph3d::PictureRect bar;  // the gradient, on whole pixels
  std::vector<graph3d::AxesTick> ticks;
  std::vector<graph3d::AxesLabel> labels;  // the numbers and the name z
  // The bar and its labels take the picture from here to its right edge.
  double zoneLeft = 0.0;
};

// The bar for heights low ... high (low <= high) in a picture of the given
// size in pixels, labels `fontSize` pixels high, measured on `canvas`; the
// bar named `name` (as an axis's name), in the picture's part below
// `areaTop` (what a title leaves).
ColourBarLayout LayOutColourBar(double width, double height, double low,
                                double high, double fontSize,
                                const graph3d::Canvas& canvas,
                                const std::string& name = "z",
                                double areaTop = 0.0);

// The gradient from the palette's dark end at the bottom to its light end
// at the top, its frame, ticks and labels (style.fontSize high), cut to a
// picture of the given size.
void PaintColourBar(const ColourBarLayout& layout, Palette palette,
                    const graph3d::AxesStyle& style, double width,
                    double height, graph3d::Canvas& canvas);

}  // namespace persplot
