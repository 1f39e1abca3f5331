// persplot-cli render --modern: the surface drawn right from every side.
#pragma once

#include "app/edit_fields.h"
#include "app/modern_render.h"
#include "graph3d/raster/frame_buffer.h"

namespace persplot::cli {

struct ModernRequest {
  EditFields fields;
  PictureSize size;
  ModernLook look;
  bool fit = false;
  bool strict = false;  // undefined points end with the classic statuses
};

// Renders into `picture` and returns the exit status. Messages go to
// stderr: a field that cannot make a picture (64, no picture), a compile
// error (1, the background only), and one line on the undefined points
// (0; with `strict` 1 for a formula message, 2 for a fault; likewise when
// no point at all is defined).
int RenderModern(const ModernRequest& request, graph3d::FrameBuffer& picture);

}  // namespace persplot::cli
