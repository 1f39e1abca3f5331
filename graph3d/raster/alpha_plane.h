// How opaque each pixel of a picture is: one byte a pixel, 0 transparent to
// 255 opaque, row 0 at the top, beside a frame buffer of the same size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace graph3d {

class AlphaPlane {
 public:
  AlphaPlane() = default;
  // Every pixel `alpha`; negative sizes count as 0.
  AlphaPlane(std::int32_t width, std::int32_t height, std::uint8_t alpha);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::uint8_t* Row(std::int32_t y) {
    return values_.data() + static_cast<std::size_t>(y) * width_;
  }
  const std::uint8_t* Row(std::int32_t y) const {
    return values_.data() + static_cast<std::size_t>(y) * width_;
  }

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::uint8_t> values_;
};

}  // namespace graph3d
