#include "graph3d/raster/polygon.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "graph3d/raster/frame_buffer.h"

namespace graph3d {
namespace {

// A polygon cut by five planes keeps at most eight corners.
constexpr int kMaxEdges = 8;

// The first pixel index whose centre is at or beyond `position`, clamped
// to 0 ... limit: ceil(position - 0.5), without a library call.
std::int32_t FirstCentreAtOrAfter(double position, std::int32_t limit) {
  const double shifted = position - 0.5;
  if (!(shifted > 0.0)) return 0;
  if (shifted >= limit) return limit;
  const auto whole = static_cast<std::int32_t>(shifted);
  const std::int32_t index = whole + (shifted > whole ? 1 : 0);
  return index < limit ? index : limit;
}

// An edge that is not level, from its upper end (smaller v) down.
struct Edge {
  double top;
  double bottom;
  double topU;
  double slope;  // du / dv
};

// The edge's slope and start come from its endpoints in one fixed order,
// so that the two polygons sharing the edge agree to the last bit.
Edge MakeEdge(PicturePoint a, PicturePoint b) {
  if (b.v < a.v) std::swap(a, b);
  return {a.v, b.v, a.u, (b.u - a.u) / (b.v - a.v)};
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
  if (count < 3 || count > kMaxEdges) return;
  Edge edges[kMaxEdges];
  int edgeCount = 0;
  double top = vertices[0].v, bottom = vertices[0].v;
  for (int k = 0; k < count; ++k) {
    const PicturePoint a = vertices[k];
    const PicturePoint b = vertices[k + 1 == count ? 0 : k + 1];
    top = a.v < top ? a.v : top;
    bottom = a.v > bottom ? a.v : bottom;
    if (a.v != b.v) edges[edgeCount++] = MakeEdge(a, b);
  }
  const std::int32_t firstRow = FirstCentreAtOrAfter(top, image.Height());
  const std::int32_t endRow = FirstCentreAtOrAfter(bottom, image.Height());
  for (std::int32_t y = firstRow; y < endRow; ++y) {
    const double centre = y + 0.5;
    double left = HUGE_VAL, right = -HUGE_VAL;
    for (int k = 0; k < edgeCount; ++k) {
      const Edge& edge = edges[k];
      // Half-open in v, so that a vertex on the row counts once.
      if (!(edge.top <= centre && centre < edge.bottom)) continue;
      const double u = edge.topU + (centre - edge.top) * edge.slope;
      left = u < left ? u : left;
      right = u > right ? u : right;
    }
    if (!(left <= right)) continue;
    const std::int32_t first = FirstCentreAtOrAfter(left, image.Width());
    const std::int32_t end = FirstCentreAtOrAfter(right, image.Width());
    if (first < end) FillRow(image.ScanLine(y), first, end, colour);
  }
}

}  // namespace graph3d
