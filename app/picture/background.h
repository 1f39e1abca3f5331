// The pictures' background: what a frame buffer shows before anything is
// drawn on it, and what a picture that cannot be drawn shows.
#pragma once

#include "app/picture/picture_size.h"
#include "graph3d/raster/frame_buffer.h"

namespace persplot {

// Every pixel of `picture` set to the background colour.
void FillBackground(graph3d::FrameBuffer& picture);

// A new picture of `size` (each side at least 1) showing the background only.
graph3d::FrameBuffer BackgroundPicture(PictureSize size);

}  // namespace persplot
