// Arbitrary endpoints and colours for DrawLine and FillTriangle on a small
// buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_check.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/line.h"
#include "graph3d/raster/triangle.h"

namespace {

using graph3d::FrameBuffer;
using graph3d::PixelPoint;

constexpr int kSize = 24;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  // Mostly near the buffer, so that the borders are hit often; sometimes any
  // 32-bit value.
  std::int32_t Coordinate() {
    const std::uint8_t kind = Byte();
    if (kind < 240) return static_cast<std::int32_t>(kind % (kSize + 8)) - 4;
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw = raw << 8 | Byte();
    std::int32_t value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

bool Inside(PixelPoint p) {
  return p.x >= 0 && p.x < kSize && p.y >= 0 && p.y < kSize;
}

bool IsBackground(const FrameBuffer& image, int x, int y) {
  const std::uint8_t* pixel = image.ScanLine(y) + 3 * x;
  return pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
}

// Pixels that changed, and whether all lie within the points' bounding box.
int Written(const FrameBuffer& image, const PixelPoint* points, int n,
            bool& insideBox) {
  std::int64_t xmin = points[0].x, xmax = xmin, ymin = points[0].y, ymax = ymin;
  for (int i = 1; i < n; ++i) {
    xmin = std::min<std::int64_t>(xmin, points[i].x);
    xmax = std::max<std::int64_t>(xmax, points[i].x);
    ymin = std::min<std::int64_t>(ymin, points[i].y);
    ymax = std::max<std::int64_t>(ymax, points[i].y);
  }
  int written = 0;
  insideBox = true;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (IsBackground(image, x, y)) continue;
      ++written;
      if (x < xmin || x > xmax || y < ymin || y > ymax) insideBox = false;
    }
  }
  return written;
}

// A colour that differs from the white background and from the marker.
void Colour(Input& input, std::uint8_t rgb[3]) {
  for (int i = 0; i < 3; ++i) rgb[i] = input.Byte();
  if (rgb[0] >= 254 && rgb[1] >= 254 && rgb[2] >= 254) rgb[0] = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  Input input(data, size);
  std::uint8_t rgb[3];
  bool insideBox = false;

  FrameBuffer image;
  image.Resize(kSize, kSize);
  PixelPoint line[2] = {{input.Coordinate(), input.Coordinate()},
                        {input.Coordinate(), input.Coordinate()}};
  Colour(input, rgb);
  graph3d::DrawLine(image, line[0], line[1], rgb[0], rgb[1], rgb[2]);
  const int linePixels = Written(image, line, 2, insideBox);
  FUZZ_CHECK(insideBox);
  if (Inside(line[0]) && Inside(line[1])) {
    const int dx = std::abs(line[1].x - line[0].x);
    const int dy = std::abs(line[1].y - line[0].y);
    FUZZ_CHECK(linePixels == std::max(dx, dy) + 1);
  } else {
    FUZZ_CHECK(linePixels == 0);
  }

  image.Resize(kSize, kSize);
  PixelPoint triangle[3] = {{input.Coordinate(), input.Coordinate()},
                            {input.Coordinate(), input.Coordinate()},
                            {input.Coordinate(), input.Coordinate()}};
  Colour(input, rgb);
  graph3d::FillTriangle(image, triangle[0], triangle[1], triangle[2], rgb[0],
                        rgb[1], rgb[2]);
  const int filled = Written(image, triangle, 3, insideBox);
  FUZZ_CHECK(insideBox);
  const bool drawn =
      Inside(triangle[0]) && Inside(triangle[1]) && Inside(triangle[2]);
  FUZZ_CHECK(drawn ? filled > 0 : filled == 0);
  for (int y = 0; y < kSize; ++y) {
    const std::uint8_t* row = image.ScanLine(y);
    for (int x = 0; x < kSize; ++x) {
      FUZZ_CHECK(!(row[3 * x] == 254 && row[3 * x + 1] == 254 &&
                   row[3 * x + 2] == 254));
    }
  }
  return 0;
}
