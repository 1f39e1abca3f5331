#include "graph3d/raster/alpha_plane.h"

#include <algorithm>

namespace graph3d {

AlphaPlane::AlphaPlane(std::int32_t width, std::int32_t height,
                       std::uint8_t alpha)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  values_.assign(static_cast<std::size_t>(width_) * height_, alpha);
}

}  // namespace graph3d
