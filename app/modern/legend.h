// The legend of a picture of several surfaces: a swatch of each surface's
// colour and its name, in a framed box at the plot area's top left.
#pragma once

#include <string>
#include <vector>

#include "graph3d/axes_box.h"
#include "graph3d/canvas.h"
#include "graph3d/types.h"

namespace persplot {

struct LegendEntry {
  std::string name;
  // The swatch: one colour fills it; several run from its bottom to its
  // top in even bands; none leaves it an empty frame.
  std::vector<graph3d::RgbColor> colours;
};

// The longest name the legend shows whole; a longer one ends in "…".
inline constexpr std::size_t kLegendNameLength = 40;

// Draws the entries at the top left of `area` (left, top in pixels), names
// `style.fontSize` high, onto `canvas`; nothing for fewer than two.
void PaintLegend(const std::vector<LegendEntry>& entries,
                 const graph3d::PictureRect& area,
                 const graph3d::AxesStyle& style, graph3d::Canvas& canvas);

}  // namespace persplot
