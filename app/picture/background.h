// The pictures' background: what a frame buffer shows before anything is
// drawn on it, and what a picture that cannot be drawn shows.
#pragma once

#include <optional>
#include <string_view>

#include "app/picture/picture_size.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/types.h"

namespace persplot {

// A colour, or none: a transparent PNG, a vector file without a
// background shape.
struct Background {
  graph3d::RgbColor colour{255, 255, 255};
  bool transparent = false;

  static Background Classic();  // the classic picture's light yellow
  bool operator==(const Background& other) const {
    return transparent == other.transparent &&
           colour.red == other.colour.red &&
           colour.green == other.colour.green &&
           colour.blue == other.colour.blue;
  }
};

// "white", "none", "classic" or "#rrggbb" (hex digits of any case).
std::optional<Background> BackgroundNamed(std::string_view text);
// The name BackgroundNamed reads back: "white", "none", "classic", or
// "#rrggbb" in lower case.
std::string BackgroundName(const Background& background);

// Every pixel of `picture` set to `colour` (the classic background by
// default).
void FillBackground(graph3d::FrameBuffer& picture);
void FillBackground(graph3d::FrameBuffer& picture, graph3d::RgbColor colour);

// A new picture of `size` (each side at least 1) showing the background only.
graph3d::FrameBuffer BackgroundPicture(PictureSize size);
graph3d::FrameBuffer BackgroundPicture(PictureSize size,
                                       graph3d::RgbColor colour);

}  // namespace persplot
