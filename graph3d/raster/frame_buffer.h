// The frame buffer: W x H pixels of 24 bits, three bytes a pixel in the
// order blue, green, red, row 0 at the top. Rows are reached only through
// ScanLine; how they lie in memory stays in here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace graph3d {

class FrameBuffer {
 public:
  // A new buffer of the given size, every byte 255. Negative sizes count
  // as 0.
  void Resize(std::int32_t width, std::int32_t height);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

  // Address of the first byte of row y (0 <= y < Height()).
  std::uint8_t* ScanLine(std::int32_t y) {
    return pixels_.data() + static_cast<std::size_t>(y) * stride_;
  }
  const std::uint8_t* ScanLine(std::int32_t y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * stride_;
  }

  // Bytes from one row to the next (a multiple of 4), for front ends that
  // show the buffer in place.
  std::size_t Stride() const { return stride_; }
  const std::uint8_t* Bits() const { return pixels_.data(); }

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace graph3d
