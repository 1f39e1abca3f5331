#include "graph3d/raster/triangle.h"

#include <cstddef>
#include <cstdint>

#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/line.h"

namespace graph3d {

namespace {

constexpr std::uint8_t kMarkerByte = 254;
static_assert(kMarkerColor.red == kMarkerByte &&
              kMarkerColor.green == kMarkerByte &&
              kMarkerColor.blue == kMarkerByte);

bool IsMarker(const std::uint8_t* pixel) {
  return pixel[0] == kMarkerByte && pixel[1] == kMarkerByte &&
         pixel[2] == kMarkerByte;
}

void Widen(std::int32_t value, std::int32_t& low, std::int32_t& high) {
  if (value < low) {
    low = value;
  } else if (value > high) {
    high = value;
  }
}

// Column of the leftmost marker pixel in [x_from, x_to], or -1.
std::int32_t FindLeftMarker(const std::uint8_t* row, std::int32_t x_from,
                            std::int32_t x_to) {
  const std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(x_from);
  for (std::int32_t x = x_from; x <= x_to; ++x, pixel += 3) {
    if (IsMarker(pixel)) return x;
  }
  return -1;
}

// Column of the rightmost marker pixel in [x_stop, x_from]; x_stop itself is
// known to be one, so the search always ends there at the latest.
std::int32_t FindRightMarker(const std::uint8_t* row, std::int32_t x_from,
                             std::int32_t x_stop) {
  const std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(x_from);
  std::int32_t x = x_from;
  while (x > x_stop && !IsMarker(pixel)) {
    --x;
    pixel -= 3;
  }
  return x;
}

}  // namespace

void FillTriangle(FrameBuffer& image, PixelPoint p1, PixelPoint p2,
                  PixelPoint p3, std::uint8_t red, std::uint8_t green,
                  std::uint8_t blue) {
  std::int32_t xmin = p1.x, xmax = p1.x;
  std::int32_t ymin = p1.y, ymax = p1.y;
  Widen(p2.x, xmin, xmax);
  Widen(p2.y, ymin, ymax);
  Widen(p3.x, xmin, xmax);
  Widen(p3.y, ymin, ymax);
  // No clipping: a triangle reaching outside is dropped whole.
  if (xmin < 0 || xmax >= image.Width() || ymin < 0 ||
      ymax >= image.Height()) {
    return;
  }

  // The buffer is its own edge table: the outline in the marker colour
  // gives each row's ends, exactly as DrawLine places the edges.
  DrawLine(image, p1, p2, kMarkerColor.red, kMarkerColor.green,
           kMarkerColor.blue);
  DrawLine(image, p2, p3, kMarkerColor.red, kMarkerColor.green,
           kMarkerColor.blue);
  DrawLine(image, p1, p3, kMarkerColor.red, kMarkerColor.green,
           kMarkerColor.blue);

  for (std::int32_t y = ymin; y <= ymax; ++y) {
    std::uint8_t* row = image.ScanLine(y);
    const std::int32_t left = FindLeftMarker(row, xmin, xmax);
    if (left < 0) continue;
    const std::int32_t right = FindRightMarker(row, xmax, left);
    std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(left);
    for (std::int32_t x = left; x <= right; ++x, pixel += 3) {
      pixel[0] = blue;
      pixel[1] = green;
      pixel[2] = red;
    }
  }
}

}  // namespace graph3d
