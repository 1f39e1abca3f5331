// The size of a picture in pixels.
#pragma once

#include <cstdint>

#include "graph3d/draw3d.h"

namespace persplot {

struct PictureSize {
  std::int32_t width = graph3d::kClassicPictureSize;
  std::int32_t height = graph3d::kClassicPictureSize;
};

}  // namespace persplot
