#include "graph3d/raster/line.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "graph3d/raster/frame_buffer.h"

namespace graph3d {

namespace {

void PutPixel(std::uint8_t* row, std::int32_t x, RgbColor color) {
  std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(x);
  pixel[0] = color.blue;
  pixel[1] = color.green;
  pixel[2] = color.red;
}

void PutPixel(FrameBuffer& image, std::int32_t x, std::int32_t y,
              RgbColor color) {
  PutPixel(image.ScanLine(y), x, color);
}

bool Inside(const FrameBuffer& image, PixelPoint p) {
  return 0 <= p.x && p.x < image.Width() && 0 <= p.y && p.y < image.Height();
}

// Midpoint walk along x for |dy| < dx; y_step is +1 (down) or -1 (up).
// The row address is fetched again only when y changes. The decision
// terms are 64-bit because 2 * dx need not fit in 32 bits for a wide buffer.
void WalkShallow(FrameBuffer& image, std::int32_t x, std::int32_t y,
                 std::int32_t x_end, std::int64_t dx, std::int64_t a,
                 std::int32_t y_step, RgbColor color) {
  std::int64_t d = 2 * a - dx;
  const std::int64_t step_minor = 2 * (a - dx);
  const std::int64_t step_major = 2 * a;
  std::uint8_t* row = image.ScanLine(y);
  while (x < x_end) {
    ++x;
    if (d > 0) {  // exactly 0 keeps the row: ties go to the previous pixel
      y += y_step;
      row = image.ScanLine(y);
      d += step_minor;
    } else {
      d += step_major;
    }
    PutPixel(row, x, color);
  }
}

// Midpoint walk along y for |dy| > dx; every pixel lies in a new row.
void WalkSteep(FrameBuffer& image, std::int32_t x, std::int32_t y,
               std::int32_t y_end, std::int64_t dx, std::int64_t a,
               std::int32_t y_step, RgbColor color) {
  std::int64_t d = 2 * dx - a;
  const std::int64_t step_minor = 2 * (dx - a);
  const std::int64_t step_major = 2 * dx;
  while (y != y_end) {
    y += y_step;
    if (d > 0) {
      ++x;
      d += step_minor;
    } else {
      d += step_major;
    }
    PutPixel(image, x, y, color);
  }
}

}  // namespace

void DrawLine(FrameBuffer& image, PixelPoint p1, PixelPoint p2,
              std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  // No clipping: a line reaching outside is dropped whole. Past this test
  // all coordinates lie in the buffer, so the differences cannot overflow.
  if (!Inside(image, p1) || !Inside(image, p2)) return;

  if (p2.x < p1.x) std::swap(p1, p2);  // always walk from the left end
  const std::int32_t dx = p2.x - p1.x;
  const std::int32_t dy = p2.y - p1.y;
  const RgbColor color{red, green, blue};
  const std::int32_t x1 = p1.x;
  const std::int32_t y1 = p1.y;

  PutPixel(image, x1, y1, color);

  if (dx == 0 && dy > 0) {
    for (std::int32_t y = y1 + 1; y <= p2.y; ++y) PutPixel(image, x1, y, color);
  } else if (dx == 0) {
    for (std::int32_t y = y1 - 1; y >= p2.y; --y) PutPixel(image, x1, y, color);
  } else if (dy == 0) {
    std::uint8_t* row = image.ScanLine(y1);
    for (std::int32_t x = x1 + 1; x <= p2.x; ++x) PutPixel(row, x, color);
  } else if (dy == dx) {
    for (std::int32_t x = x1 + 1, y = y1; x <= p2.x; ++x) {
      PutPixel(image, x, ++y, color);
    }
  } else if (dy == -dx) {
    for (std::int32_t x = x1 + 1, y = y1; x <= p2.x; ++x) {
      PutPixel(image, x, --y, color);
    }
  } else if (dy > 0 && dy > dx) {
    WalkSteep(image, x1, y1, p2.y, dx, dy, +1, color);
  } else if (dy > 0) {
    WalkShallow(image, x1, y1, p2.x, dx, dy, +1, color);
  } else if (-dy > dx) {
    WalkSteep(image, x1, y1, p2.y, dx, -std::int64_t{dy}, -1, color);
  } else {
    WalkShallow(image, x1, y1, p2.x, dx, -std::int64_t{dy}, -1, color);
  }
}

}  // namespace graph3d
