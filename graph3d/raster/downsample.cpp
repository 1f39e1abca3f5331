#include "graph3d/raster/downsample.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace graph3d {

FrameBuffer Downsample(const FrameBuffer& large, int factor) {
  FrameBuffer small;
  small.Resize(large.Width() / factor, large.Height() / factor);
  const std::size_t rowValues = 3 * static_cast<std::size_t>(small.Width());
  const std::uint32_t blockSize = static_cast<std::uint32_t>(factor * factor);
  std::vector<std::uint32_t> sums(rowValues);
  for (std::int32_t y = 0; y < small.Height(); ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (int dy = 0; dy < factor; ++dy) {
      const std::uint8_t* source = large.ScanLine(y * factor + dy);
      for (std::size_t value = 0; value < rowValues; value += 3) {
        for (int dx = 0; dx < factor; ++dx, source += 3) {
          sums[value] += source[0];
          sums[value + 1] += source[1];
          sums[value + 2] += source[2];
        }
      }
    }
    std::uint8_t* target = small.ScanLine(y);
    for (std::size_t value = 0; value < rowValues; ++value) {
      target[value] =
          static_cast<std::uint8_t>((sums[value] + blockSize / 2) / blockSize);
    }
  }
  return small;
}

}  // namespace graph3d
