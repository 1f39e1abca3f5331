// Which pixels a convex polygon covers, row by row: the one coverage rule
// of every polygon fill, flat or shaded pixel by pixel, so that polygons
// that share an edge cover each pixel along it exactly once between them.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include "graph3d/raster/row_share.h"
#include "graph3d/types.h"

namespace graph3d {

// The most corners a polygon may have.
inline constexpr int kMaxPolygonCorners = 10;

namespace polygon_detail {

// The first pixel index whose centre is at or beyond `position`, clamped
// to 0 ... limit: ceil(position - 0.5), without a library call.
inline std::int32_t FirstCentreAtOrAfter(double position, std::int32_t limit) {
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
  double bottomU;
  double slope;  // du / dv, worked out when a row first meets the edge
  bool sloped;

  // Where the edge crosses the row through `centre`.
  double At(double centre) {
    if (!sloped) {
      slope = (bottomU - topU) / (bottom - top);
      sloped = true;
    }
    return topU + (centre - top) * slope;
  }
};

// The edge's slope and start come from its endpoints in one fixed order,
// so that the two polygons sharing the edge agree to the last bit.
inline Edge MakeEdge(PicturePoint a, PicturePoint b) {
  if (b.v < a.v) std::swap(a, b);
  return {a.v, b.v, a.u, b.u, 0.0, false};
}

}  // namespace polygon_detail

// Calls span(y, first, end) for each row y of `rows` where pixels
// first ... end - 1 (first < end) have their centres inside the convex
// polygon, the vertices in either winding. A centre on the polygon's top or
// left edge counts as inside, one on its bottom or right edge does not, so
// polygons that share an edge cover each pixel along it exactly once.
// Vertices are expected within the picture (0 <= u <= width,
// 0 <= v <= height); no span leaves it. At most kMaxPolygonCorners vertices.
template <typename SpanFunction>
void ForEachConvexSpan(const PicturePoint* vertices, int count,
                       std::int32_t width, std::int32_t height,
                       const RowShare& rows, SpanFunction&& span) {
  using polygon_detail::Edge;
  using polygon_detail::FirstCentreAtOrAfter;
  if (count < 3 || count > kMaxPolygonCorners) return;
  double top = vertices[0].v, bottom = vertices[0].v;
  for (int k = 1; k < count; ++k) {
    top = vertices[k].v < top ? vertices[k].v : top;
    bottom = vertices[k].v > bottom ? vertices[k].v : bottom;
  }
  const std::int32_t topRow = FirstCentreAtOrAfter(top, height);
  const std::int32_t bottomRow = FirstCentreAtOrAfter(bottom, height);
  const std::int32_t firstRow = topRow < rows.first ? rows.first : topRow;
  const std::int32_t endRow = bottomRow < rows.end ? bottomRow : rows.end;
  // Most polygons of a fine lattice lie between two rows of centres.
  if (!(firstRow < endRow)) return;
  Edge edges[kMaxPolygonCorners];
  int edgeCount = 0;
  for (int k = 0; k < count; ++k) {
    const PicturePoint a = vertices[k];
    const PicturePoint b = vertices[k + 1 == count ? 0 : k + 1];
    if (a.v != b.v) edges[edgeCount++] = polygon_detail::MakeEdge(a, b);
  }
  for (std::int32_t y = firstRow; y < endRow; ++y) {
    const double centre = y + 0.5;
    double left = HUGE_VAL, right = -HUGE_VAL;
    for (int k = 0; k < edgeCount; ++k) {
      Edge& edge = edges[k];
      // Half-open in v, so that a vertex on the row counts once.
      if (!(edge.top <= centre && centre < edge.bottom)) continue;
      const double u = edge.At(centre);
      left = u < left ? u : left;
      right = u > right ? u : right;
    }
    if (!(left <= right)) continue;
    const std::int32_t first = FirstCentreAtOrAfter(left, width);
    const std::int32_t end = FirstCentreAtOrAfter(right, width);
    if (first < end) span(y, first, end);
  }
}

// What ForEachConvexSpan finds of pixel (x, y) for a small triangle.
enum class CentreCover { kOutside, kInside, kUnsure };

// Whether ForEachConvexSpan, given the triangle, would find exactly the
// span (y, x, x + 1) (kInside) or nothing at all (kOutside), told from the
// sides of the edges the pixel's centre lies on, without working out where
// they cross its row. kUnsure where only ForEachConvexSpan can tell: the
// centre within 1e-7 pixels of an edge's line, or a corner 1 - 1e-7 pixels
// or more from the centre across or down.
//
// Why it agrees: with the corners that near, a span in row y can only be x
// alone, and no other row has one. The crossings ForEachConvexSpan works
// out are off by about 1e-9 at most (the centre below 2^20); with the centre
// further than 1e-7 from every edge's line along its row, they lie on the
// same sides of it as the true ones, so the centre lies in the span
// exactly when it lies strictly inside the triangle. An edge's side
// product is off by less than 2^-48 times the edge's |du| + |dv|: beyond
// 1e-7 times that, its sign is not in doubt.
inline CentreCover TriangleCoversCentre(const PicturePoint* corners,
                                        std::int32_t x, std::int32_t y) {
  constexpr double kMargin = 1e-7;
  const double cu = x + 0.5, cv = y + 0.5;
  if (!(cu < 0x1p20 && cv < 0x1p20)) return CentreCover::kUnsure;
  int positive = 0, negative = 0;
  for (int k = 0; k < 3; ++k) {
    const PicturePoint a = corners[k];
    const PicturePoint b = corners[k == 2 ? 0 : k + 1];
    const double au = a.u - cu, av = a.v - cv;
    if (!(std::fabs(au) < 1.0 - kMargin && std::fabs(av) < 1.0 - kMargin)) {
      return CentreCover::kUnsure;  // NaN too
    }
    const double du = b.u - a.u, dv = b.v - a.v;
    // (b - a) x (centre - a): which side of the edge the centre is on.
    const double side = dv * au - du * av;
    const double doubt = kMargin * (std::fabs(du) + std::fabs(dv));
    if (side > doubt) {
      ++positive;
    } else if (side < -doubt) {
      ++negative;
    } else {
      return CentreCover::kUnsure;
    }
  }
  return positive == 3 || negative == 3 ? CentreCover::kInside
                                        : CentreCover::kOutside;
}

// Whether neither triangle of the quad a b c d, a b c nor c d a, covers
// pixel (x, y)'s centre by ForEachConvexSpan's rule, where that is sure
// (TriangleCoversCentre's kOutside for both); false where either covers it
// or may. Without a jump on the answer, for the many cells of a fine
// lattice that miss the one centre their box holds.
inline bool QuadSurelyMissesCentre(const PicturePoint (&quad)[4],
                                   std::int32_t x, std::int32_t y) {
  constexpr double kMargin = 1e-7;
  const double cu = x + 0.5, cv = y + 0.5;
  bool near = (cu < 0x1p20) & (cv < 0x1p20);
  double au[4], av[4];
  for (int k = 0; k < 4; ++k) {
    au[k] = quad[k].u - cu;
    av[k] = quad[k].v - cv;
    near = near & (std::fabs(au[k]) < 1.0 - kMargin) &
           (std::fabs(av[k]) < 1.0 - kMargin);
  }
  // Each edge's side of the centre, as TriangleCoversCentre takes it:
  // +1, -1, or 0 where in doubt.
  auto side = [&](int from, int to) {
    const double du = quad[to].u - quad[from].u;
    const double dv = quad[to].v - quad[from].v;
    const double product = dv * au[from] - du * av[from];
    const double doubt = kMargin * (std::fabs(du) + std::fabs(dv));
    return (product > doubt ? 1 : 0) - (product < -doubt ? 1 : 0);
  };
  // Out for sure: every edge sure, and not all on one side.
  auto out = [](int s1, int s2, int s3) {
    const bool sure = (s1 != 0) & (s2 != 0) & (s3 != 0);
    const int sum = s1 + s2 + s3;
    return sure & (sum != 3) & (sum != -3);
  };
  const bool first = out(side(0, 1), side(1, 2), side(2, 0));
  const bool second = out(side(2, 3), side(3, 0), side(0, 2));
  return near & first & second;
}

}  // namespace graph3d
