#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/line.h"
#include "tests/support/pixels.h"

namespace graph3d {
namespace {

using test::BytesAt;
using test::NonBackgroundPixels;
using test::PixelBytes;
using test::PixelSet;
using test::WhiteBuffer;


PixelSet LinePixels(PixelPoint from, PixelPoint to, int width = 500,
                    int height = 500) {
  FrameBuffer image = WhiteBuffer(width, height);
  DrawLine(image, from, to, 0, 0, 0);
  return NonBackgroundPixels(image);
}

struct LineCase {
  PixelPoint from;
  PixelPoint to;
  PixelSet pixels;
};

// Each case is drawn in both directions: a line's pixels do not depend on
// which end comes first.
TEST(DrawLineTest, WritesTheMidpointPixelsInEitherDirection) {
  const std::vector<LineCase> cases = {
      {{3, 3}, {3, 3}, {{3, 3}}},
      {{0, 0}, {2, 1}, {{0, 0}, {1, 0}, {2, 1}}},
      {{0, 1}, {2, 0}, {{0, 1}, {1, 1}, {2, 0}}},
      {{0, 0}, {1, 2}, {{0, 0}, {0, 1}, {1, 2}}},
      {{0, 2}, {1, 0}, {{0, 2}, {0, 1}, {1, 0}}},
      {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
      {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {{0, 0}, {3, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {{0, 0}, {2, 3}, {{0, 0}, {1, 1}, {1, 2}, {2, 3}}},
      {{10, 10},
       {10, 5},
       {{10, 10}, {10, 9}, {10, 8}, {10, 7}, {10, 6}, {10, 5}}},
      {{4, 9}, {8, 9}, {{4, 9}, {5, 9}, {6, 9}, {7, 9}, {8, 9}}},
      {{2, 2}, {5, 5}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {{2, 5}, {5, 2}, {{2, 5}, {3, 4}, {4, 3}, {5, 2}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.from.x << ", " << c.from.y << ") to (" << c.to.x
                 << ", " << c.to.y << ")");
    EXPECT_EQ(LinePixels(c.from, c.to), c.pixels);
    EXPECT_EQ(LinePixels(c.to, c.from), c.pixels);
  }
}

TEST(DrawLineTest, CornerToCornerDiagonalCoversTheWholeBuffer) {
  PixelSet diagonal;
  for (int i = 0; i < 500; ++i) diagonal.emplace(i, i);
  EXPECT_EQ(LinePixels({0, 0}, {499, 499}), diagonal);
}

// round(n / d) for n >= 0, d > 0, with an exact half going down: the walk
// from the left end keeps the previous minor coordinate on a tie.
int RoundHalfDown(long n, long d) {
  return static_cast<int>((2 * n + d - 1) / (2 * d));
}

// The pixels of the ideal line from the left end, one per position along the
// major axis; an independent statement of what the midpoint walk produces.
PixelSet IdealLine(PixelPoint a, PixelPoint b) {
  if (b.x < a.x) std::swap(a, b);
  const int dx = b.x - a.x;
  const int dy = b.y - a.y;
  const int sign = dy < 0 ? -1 : 1;
  PixelSet pixels;
  if (dx >= std::abs(dy)) {
    for (int i = 0; i <= dx; ++i) {
      pixels.emplace(
          a.x + i,
          a.y +
              sign * (dx == 0 ? 0 : RoundHalfDown(long{i} * std::abs(dy), dx)));
    }
  } else {
    for (int j = 0; j <= std::abs(dy); ++j) {
      pixels.emplace(a.x + RoundHalfDown(long{j} * dx, std::abs(dy)),
                     a.y + sign * j);
    }
  }
  return pixels;
}

// Every line from the centre of a small buffer to each of its pixels, both
// ways: all nine cases, every slope up to 20 and every tie.
TEST(DrawLineTest, MatchesTheIdealLineForEverySlope) {
  constexpr int kSize = 41;
  const PixelPoint centre{20, 20};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const PixelPoint end{x, y};
      SCOPED_TRACE(testing::Message() << "to (" << x << ", " << y << ")");
      const PixelSet expected = IdealLine(centre, end);
      const PixelSet forward = LinePixels(centre, end, kSize, kSize);
      ASSERT_EQ(forward, expected);
      ASSERT_EQ(LinePixels(end, centre, kSize, kSize), expected);
      // One pixel per position along the major axis, ends included.
      const std::size_t length =
          std::max(std::abs(x - centre.x), std::abs(y - centre.y)) + 1;
      ASSERT_EQ(forward.size(), length);
      ASSERT_TRUE(forward.count({x, y}) == 1 && forward.count({20, 20}) == 1);
    }
  }
}

TEST(DrawLineTest, DropsTheWholeLineWhenAnEndLiesOutside) {
  const std::vector<std::pair<PixelPoint, PixelPoint>> outside = {
      {{0, 0}, {500, 0}},
      {{-1, 7}, {20, 7}},
      {{5, 5}, {5, 500}},
      {{5, -1}, {5, 5}},
      {{500, 3}, {10, 3}},
      {{10, 10}, {-1, 12}},
      {{3, 500}, {3, 3}},
      {{499, 499}, {499, 500}},
      {{250, 250}, {INT_MIN, INT_MIN}},
      {{INT_MAX, INT_MAX}, {250, 250}},
      {{INT_MIN, 0}, {INT_MAX, 0}},
  };
  for (const auto& [from, to] : outside) {
    SCOPED_TRACE(testing::Message() << "(" << from.x << ", " << from.y
                                    << ") to (" << to.x << ", " << to.y << ")");
    EXPECT_TRUE(LinePixels(from, to).empty());
    EXPECT_TRUE(LinePixels(to, from).empty());
  }
}

TEST(DrawLineTest, DrawsAlongTheLastRowAndColumn) {
  EXPECT_EQ(LinePixels({499, 0}, {499, 499}).size(), 500u);
  EXPECT_EQ(LinePixels({0, 499}, {499, 499}).size(), 500u);
  EXPECT_EQ(LinePixels({499, 499}, {499, 499}), (PixelSet{{499, 499}}));
  EXPECT_EQ(LinePixels({0, 499}, {499, 0}).size(), 500u);
}

TEST(DrawLineTest, WritesBlueGreenRedInThatByteOrder) {
  struct ColorCase {
    std::uint8_t red, green, blue;
    PixelBytes bytes;
  };
  const ColorCase cases[] = {
      {255, 0, 0, {0, 0, 255}},
      {254, 254, 254, {254, 254, 254}},
      {1, 2, 3, {3, 2, 1}},
  };
  for (const ColorCase& c : cases) {
    FrameBuffer image = WhiteBuffer();
    DrawLine(image, {10, 20}, {17, 23}, c.red, c.green, c.blue);
    const PixelSet drawn = NonBackgroundPixels(image);
    ASSERT_EQ(drawn.size(), 8u);
    for (const auto& [x, y] : drawn) EXPECT_EQ(BytesAt(image, x, y), c.bytes);
  }
}

TEST(DrawLineTest, LeavesEveryOtherPixelAlone) {
  FrameBuffer image = WhiteBuffer();
  DrawLine(image, {0, 0}, {499, 499}, 9, 9, 9);
  DrawLine(image, {400, 10}, {30, 300}, 0, 0, 0);
  const PixelSet both = NonBackgroundPixels(image);
  PixelSet expected = IdealLine({0, 0}, {499, 499});
  expected.merge(IdealLine({400, 10}, {30, 300}));
  EXPECT_EQ(both, expected);
}

}  // namespace
}  // namespace graph3d
