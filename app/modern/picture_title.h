// The title: one line centred at the picture's top, in a strip of its own
// that the plot area, the colour bar and the legend keep below them.
#pragma once

#include <optional>
#include <string>

#include "graph3d/canvas.h"
#include "graph3d/types.h"

namespace persplot {

struct TitleLayout {
  std::string text;  // cut to the picture's width
  graph3d::PicturePoint centre;
  double fontSize = 0.0;
  // The strip's bottom, a whole pixel: where the rest of the picture begins.
  double bottom = 0.0;
};

// The title of a picture `width` x `height` whose labels are `labelSize`
// pixels high, measured on `measure`: larger than the labels, a longer
// text than fits across cut short with "…". Nothing for an empty text, or
// for a picture so low that the strip would take more than a third of it.
std::optional<TitleLayout> LayOutTitle(const std::string& text, double width,
                                       double height, double labelSize,
                                       const graph3d::Canvas& measure);

void PaintTitle(const TitleLayout& title, graph3d::RgbColor colour,
                graph3d::Canvas& canvas);

}  // namespace persplot
