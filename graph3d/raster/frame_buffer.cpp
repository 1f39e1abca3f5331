#include "graph3d/raster/frame_buffer.h"

#include <algorithm>

namespace graph3d {

void FrameBuffer::Resize(std::int32_t width, std::int32_t height) {
  width_ = std::max<std::int32_t>(width, 0);
  height_ = std::max<std::int32_t>(height, 0);
  // Rows padded to 4 bytes, as image libraries expect of 24-bit rows.
  stride_ = (static_cast<std::size_t>(width_) * 3 + 3) & ~std::size_t{3};
  pixels_.assign(stride_ * static_cast<std::size_t>(height_), 255);
}

}  // namespace graph3d
