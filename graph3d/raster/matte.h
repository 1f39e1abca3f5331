// A picture over a transparent background, told from the same picture
// drawn over black and over white (difference matting): what the two share
// is opaque, where they differ by the whole range there is nothing, and
// between lies what covers part of a pixel (a smoothed edge, a letter).
#pragma once

#include "graph3d/raster/alpha_plane.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/types.h"

namespace graph3d {

// The colours unpremultiplied (as a PNG holds them), the alpha beside.
struct MattedPicture {
  FrameBuffer colour;
  AlphaPlane alpha;
};

// `overBlack` and `overWhite` of one size, drawn alike but for the
// background. A pixel's alpha is 255 less the mean of its three channels'
// differences; its colour the one that, laid over black and over white,
// comes nearest to both (each within the channels' disagreement of one
// another). A pixel with alpha 0 is black.
MattedPicture MatteOf(const FrameBuffer& overBlack,
                      const FrameBuffer& overWhite);

// The picture laid over a page of one colour, rounded to the nearest.
FrameBuffer ComposeOver(const MattedPicture& picture, RgbColor page);

}  // namespace graph3d
