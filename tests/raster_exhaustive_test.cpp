// Every line and every triangle in a small box, against a rule written here
// from first principles rather than from the midpoint walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/line.h"
#include "graph3d/raster/triangle.h"
#include "tests/support/pixels.h"

namespace graph3d {
namespace {

using test::NonBackgroundPixels;
using test::PixelsOf;
using test::PixelSet;

// The box is drawn inside a larger buffer, so that a pixel written outside
// the box would show.
constexpr int kMargin = 3;

FrameBuffer WhiteBuffer(int box) {
  FrameBuffer image;
  image.Resize(box + 2 * kMargin, box + 2 * kMargin);
  return image;
}

PixelPoint InBuffer(int x, int y) { return {x + kMargin, y + kMargin}; }

// The pixels of the line from a to b: one per position along the major
// axis, each the pixel whose minor coordinate is nearest to the ideal line,
// the distance taken exactly as a fraction. Where the line passes exactly
// halfway, the walk from the left end keeps the previous pixel's minor
// coordinate.
PixelSet ReferenceLine(PixelPoint a, PixelPoint b) {
  if (b.x < a.x) std::swap(a, b);  // the walk starts at the left end
  const bool steep = std::abs(b.y - a.y) > b.x - a.x;
  const auto major = [steep](PixelPoint p) { return steep ? p.y : p.x; };
  const auto minor = [steep](PixelPoint p) { return steep ? p.x : p.y; };
  const auto pixel = [steep](std::int64_t along, std::int64_t across) {
    return steep ? std::pair<int, int>(across, along)
                 : std::pair<int, int>(along, across);
  };

  const std::int64_t m0 = major(a), m1 = major(b);
  const std::int64_t n0 = minor(a), n1 = minor(b);
  const std::int64_t length = m1 - m0;  // negative for a steep line upwards
  if (length == 0) return {pixel(m0, n0)};
  const std::int64_t step = length > 0 ? 1 : -1;

  PixelSet pixels;
  std::int64_t previous = n0;
  for (std::int64_t m = m0;; m += step) {
    // The ideal minor coordinate is ideal / length; a candidate c lies
    // |c * length - ideal| / |length| from it.
    const std::int64_t ideal = n0 * length + (m - m0) * (n1 - n0);
    std::int64_t best = 0;
    std::int64_t bestDistance = -1;
    for (std::int64_t c = std::min(n0, n1) - 1; c <= std::max(n0, n1) + 1;
         ++c) {
      const std::int64_t distance = std::abs(c * length - ideal);
      if (bestDistance < 0 || distance < bestDistance ||
          (distance == bestDistance && c == previous)) {
        best = c;
        bestDistance = distance;
      }
    }
    pixels.insert(pixel(m, best));
    previous = best;
    if (m == m1) break;
  }
  return pixels;
}

PixelSet Shifted(const PixelSet& pixels) {
  PixelSet shifted;
  for (const auto& [x, y] : pixels) shifted.emplace(x + kMargin, y + kMargin);
  return shifted;
}

// Every ordered pair of endpoints in a 9 x 9 box (6561 lines, so each line
// in both directions), the point-like ones included.
TEST(RasterExhaustiveTest, LinesMatchTheNearestPixelRuleForEveryPairIn9x9) {
  constexpr int kBox = 9;
  int failures = 0;
  for (int from = 0; from < kBox * kBox; ++from) {
    for (int to = 0; to < kBox * kBox; ++to) {
      const PixelPoint a{from % kBox, from / kBox};
      const PixelPoint b{to % kBox, to / kBox};
      FrameBuffer image = WhiteBuffer(kBox);
      DrawLine(image, InBuffer(a.x, a.y), InBuffer(b.x, b.y), 0, 0, 0);
      const PixelSet expected = Shifted(ReferenceLine(a, b));
      if (NonBackgroundPixels(image) != expected) {
        ADD_FAILURE() << "line (" << a.x << ", " << a.y << ") to (" << b.x
                      << ", " << b.y << ")";
        ASSERT_LT(++failures, 10);
      }
    }
  }
}

// Every ordered triple of vertices in a 6 x 6 box (46656 triangles, so each
// in every vertex order, flat and point-like ones included): in each row
// the fill is the span between the leftmost and the rightmost pixel of the
// outline, the outline being the three edges by the rule above.
TEST(RasterExhaustiveTest, TrianglesFillTheOutlineSpansForEveryTripleIn6x6) {
  constexpr int kBox = 6;
  constexpr RgbColor kFill{10, 20, 30};
  int failures = 0;
  for (int first = 0; first < kBox * kBox; ++first) {
    for (int second = 0; second < kBox * kBox; ++second) {
      for (int third = 0; third < kBox * kBox; ++third) {
        const PixelPoint p1{first % kBox, first / kBox};
        const PixelPoint p2{second % kBox, second / kBox};
        const PixelPoint p3{third % kBox, third / kBox};

        std::map<int, std::pair<int, int>> rows;
        for (const PixelSet& edge :
             {ReferenceLine(p1, p2), ReferenceLine(p2, p3),
              ReferenceLine(p1, p3)}) {
          for (const auto& [x, y] : edge) {
            auto [span, fresh] = rows.try_emplace(y, x, x);
            span->second.first = std::min(span->second.first, x);
            span->second.second = std::max(span->second.second, x);
          }
        }
        PixelSet expected;
        for (const auto& [y, span] : rows) {
          for (int x = span.first; x <= span.second; ++x) {
            expected.emplace(x + kMargin, y + kMargin);
          }
        }

        FrameBuffer image = WhiteBuffer(kBox);
        FillTriangle(image, InBuffer(p1.x, p1.y), InBuffer(p2.x, p2.y),
                     InBuffer(p3.x, p3.y), kFill.red, kFill.green, kFill.blue);
        // All in the fill colour (no marker left) and nothing else touched.
        if (PixelsOf(image, kFill) != expected ||
            NonBackgroundPixels(image) != expected) {
          ADD_FAILURE() << "triangle (" << p1.x << ", " << p1.y << "), ("
                        << p2.x << ", " << p2.y << "), (" << p3.x << ", "
                        << p3.y << ")";
          ASSERT_LT(++failures, 10);
        }
      }
    }
  }
}

}  // namespace
}  // namespace graph3d
