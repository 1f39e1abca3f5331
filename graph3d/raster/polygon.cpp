#include "graph3d/raster/polygon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "graph3d/raster/frame_buffer.h"

namespace graph3d {
namespace {

// The first pixel index whose centre is at or beyond `position`, clamped
// to 0 ... limit; for a position within the buffer it fits an int.
std::int32_t FirstCentreAtOrAfter(double position, std::int32_t limit) {
  const double index = std::ceil(position - 0.5);
  if (!(index > 0.0)) return 0;
  if (index > limit) return limit;
  return static_cast<std::int32_t>(index);
}

// Where the edge a-b crosses the height y, computed from its endpoints in
// one fixed order, so that the two polygons sharing the edge agree to the
// last bit.
double CrossingAt(PicturePoint a, PicturePoint b, double y) {
  if (b.v < a.v) std::swap(a, b);
  return a.u + (y - a.v) * ((b.u - a.u) / (b.v - a.v));
}

void FillRow(std::uint8_t* row, std::int32_t first, std::int32_t end,
             RgbColor colour) {
  std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(first);
  for (std::int32_t x = first; x < end; ++x, pixel += 3) {
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
  }
}

}  // namespace

void FillConvexPolygon(FrameBuffer& image, const PicturePoint* vertices,
                       int count, RgbColor colour) {
  if (count < 3) return;
  double top = vertices[0].v, bottom = vertices[0].v;
  for (int k = 1; k < count; ++k) {
    top = std::min(top, vertices[k].v);
    bottom = std::max(bottom, vertices[k].v);
  }
  const std::int32_t firstRow = FirstCentreAtOrAfter(top, image.Height());
  const std::int32_t endRow = FirstCentreAtOrAfter(bottom, image.Height());
  for (std::int32_t y = firstRow; y < endRow; ++y) {
    const double centre = y + 0.5;
    double left = HUGE_VAL, right = -HUGE_VAL;
    for (int k = 0; k < count; ++k) {
      const PicturePoint a = vertices[k];
      const PicturePoint b = vertices[k + 1 == count ? 0 : k + 1];
      // Half-open in v, so that a vertex on the row counts once.
      const bool crosses = a.v < b.v ? a.v <= centre && centre < b.v
                                     : b.v <= centre && centre < a.v;
      if (!crosses) continue;
      const double u = CrossingAt(a, b, centre);
      left = std::min(left, u);
      right = std::max(right, u);
    }
    if (!(left <= right)) continue;
    const std::int32_t first = FirstCentreAtOrAfter(left, image.Width());
    const std::int32_t end = FirstCentreAtOrAfter(right, image.Width());
    if (first < end) FillRow(image.ScanLine(y), first, end, colour);
  }
}

}  // namespace graph3d
