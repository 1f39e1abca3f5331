// The modern picture over a transparent background, for a PNG file: a
// frame buffer has no alpha, so the picture is painted twice, over black
// and over white, and what differs between the two is background.
#pragma once

#include <functional>
#include <optional>

#include "app/modern/look.h"
#include "app/picture/picture_size.h"
#include "graph3d/raster/alpha_plane.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/matte.h"

namespace persplot {

// Paints a picture of a look.
using LookPainter = std::function<graph3d::FrameBuffer(const ModernLook&)>;

// `paint` called with `look` over black and over white, and matted.
graph3d::MattedPicture PaintOverNothing(const ModernLook& look,
                                        const LookPainter& paint);

// What a front end keeps of a picture of `look`: the picture `paint`
// makes, and with a transparent background the alpha beside it.
struct LookPicture {
  graph3d::FrameBuffer picture;
  std::optional<graph3d::AlphaPlane> alpha;
};
LookPicture PaintLookPicture(const ModernLook& look, const LookPainter& paint);

// A picture of `size` that shows the background only: with a transparent
// one, nothing at all.
LookPicture BackgroundOnly(const ModernLook& look, PictureSize size);

}  // namespace persplot
