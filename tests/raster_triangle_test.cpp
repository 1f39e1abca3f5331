#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/line.h"
#include "graph3d/raster/triangle.h"
#include "tests/support/pixels.h"

namespace graph3d {
namespace {

using test::BytesAt;
using test::NonBackgroundPixels;
using test::PixelBytes;
using test::PixelSet;
using test::WhiteBuffer;
using test::PixelsOf;
using test::Spans;

using Triangle = std::array<PixelPoint, 3>;

constexpr RgbColor kFill{10, 20, 30};


// The six orders of the vertices.
std::vector<Triangle> Orders(Triangle t) {
  std::array<int, 3> index{0, 1, 2};
  std::vector<Triangle> orders;
  do {
    orders.push_back({t[index[0]], t[index[1]], t[index[2]]});
  } while (std::next_permutation(index.begin(), index.end()));
  return orders;
}

void Fill(FrameBuffer& image, const Triangle& t, RgbColor color = kFill) {
  FillTriangle(image, t[0], t[1], t[2], color.red, color.green, color.blue);
}

testing::Message Describe(const Triangle& t) {
  testing::Message message;
  for (const PixelPoint& p : t) message << "(" << p.x << ", " << p.y << ") ";
  return message;
}

struct TriangleCase {
  Triangle vertices;
  PixelSet pixels;
};

TEST(FillTriangleTest, FillsExactlyTheRowSpansInEveryVertexOrder) {
  const std::vector<TriangleCase> cases = {
      {{{{0, 0}, {4, 0}, {0, 4}}},
       Spans({{0, 0, 4}, {1, 0, 3}, {2, 0, 2}, {3, 0, 1}, {4, 0, 0}})},
      {{{{1, 1}, {8, 3}, {3, 7}}},
       Spans({{1, 1, 2},
              {2, 1, 6},
              {3, 2, 8},
              {4, 2, 7},
              {5, 2, 6},
              {6, 3, 4},
              {7, 3, 3}})},
      {{{{0, 0}, {9, 1}, {2, 2}}}, Spans({{0, 0, 4}, {1, 1, 9}, {2, 2, 5}})},
      {{{{7, 7}, {7, 7}, {7, 7}}}, {{7, 7}}},
      // Collinear vertices: just the outline's pixels.
      {{{{2, 2}, {6, 4}, {4, 3}}}, {{2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}}},
      {{{{5, 1}, {5, 4}, {5, 1}}},
       Spans({{1, 5, 5}, {2, 5, 5}, {3, 5, 5}, {4, 5, 5}})},
      // On the last row and column.
      {{{{499, 499}, {495, 499}, {499, 495}}},
       Spans({{495, 499, 499},
              {496, 498, 499},
              {497, 497, 499},
              {498, 496, 499},
              {499, 495, 499}})},
  };
  for (const TriangleCase& c : cases) {
    for (const Triangle& t : Orders(c.vertices)) {
      SCOPED_TRACE(Describe(t));
      FrameBuffer image = WhiteBuffer();
      Fill(image, t);
      EXPECT_EQ(NonBackgroundPixels(image), c.pixels);
      EXPECT_EQ(PixelsOf(image, kFill), c.pixels);  // no marker left over
    }
  }
}

TEST(FillTriangleTest, DropsTheWholeTriangleWhenAVertexLiesOutside) {
  const std::vector<PixelPoint> outside = {
      {500, 10},  {-1, 10},           {10, 500},    {10, -1},
      {500, 500}, {INT_MIN, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}};
  for (const PixelPoint& bad : outside) {
    for (const Triangle& t : Orders({{{10, 10}, {200, 30}, bad}})) {
      SCOPED_TRACE(Describe(t));
      FrameBuffer image = WhiteBuffer();
      Fill(image, t);
      EXPECT_TRUE(NonBackgroundPixels(image).empty());
    }
  }
}

TEST(FillTriangleTest, WritesBlueGreenRedInThatByteOrder) {
  FrameBuffer image = WhiteBuffer();
  FillTriangle(image, {20, 20}, {30, 22}, {24, 35}, 143, 235, 255);
  const PixelSet filled = NonBackgroundPixels(image);
  ASSERT_FALSE(filled.empty());
  for (const auto& [x, y] : filled) {
    EXPECT_EQ(BytesAt(image, x, y), (PixelBytes{255, 235, 143}));
  }
}

// A small deterministic generator, so that failures reproduce.
class Lcg {
 public:
  int Next(int bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(bound));
  }

 private:
  std::uint64_t state_ = 12345;
};

// What a fill must cover: in each row, from the leftmost to the rightmost
// pixel of the three DrawLine edges.
PixelSet SpansOfOutline(const Triangle& t, int width, int height) {
  FrameBuffer outline = WhiteBuffer(width, height);
  DrawLine(outline, t[0], t[1], 0, 0, 0);
  DrawLine(outline, t[1], t[2], 0, 0, 0);
  DrawLine(outline, t[2], t[0], 0, 0, 0);
  std::map<int, std::pair<int, int>> rows;
  for (const auto& [x, y] : NonBackgroundPixels(outline)) {
    auto [it, fresh] = rows.try_emplace(y, x, x);
    it->second.first = std::min(it->second.first, x);
    it->second.second = std::max(it->second.second, x);
  }
  PixelSet pixels;
  for (const auto& [y, span] : rows) {
    for (int x = span.first; x <= span.second; ++x) pixels.emplace(x, y);
  }
  return pixels;
}

TEST(FillTriangleTest, CoversItsOwnEdgesForAnyShape) {
  constexpr int kSize = 48;
  Lcg random;
  for (int i = 0; i < 300; ++i) {
    const Triangle vertices{{{random.Next(kSize), random.Next(kSize)},
                             {random.Next(kSize), random.Next(kSize)},
                             {random.Next(kSize), random.Next(kSize)}}};
    const PixelSet expected = SpansOfOutline(vertices, kSize, kSize);
    for (const Triangle& t : Orders(vertices)) {
      SCOPED_TRACE(Describe(t));
      FrameBuffer image = WhiteBuffer(kSize, kSize);
      Fill(image, t);
      ASSERT_EQ(PixelsOf(image, kFill), expected);
      ASSERT_EQ(NonBackgroundPixels(image), expected);
    }
  }
}

// Later triangles cover earlier ones and leave no marker behind, whatever
// the buffer held before.
TEST(FillTriangleTest, OverwritesEarlierDrawingAndLeavesNoMarker) {
  constexpr int kSize = 64;
  FrameBuffer image = WhiteBuffer(kSize, kSize);
  Lcg random;
  for (int i = 0; i < 200; ++i) {
    const Triangle t{{{random.Next(kSize), random.Next(kSize)},
                      {random.Next(kSize), random.Next(kSize)},
                      {random.Next(kSize), random.Next(kSize)}}};
    const RgbColor color{static_cast<std::uint8_t>(random.Next(254)),
                         static_cast<std::uint8_t>(random.Next(256)),
                         static_cast<std::uint8_t>(random.Next(256))};
    FrameBuffer before = image;
    Fill(image, t, color);
    const PixelSet covered = SpansOfOutline(t, kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const PixelBytes bytes = BytesAt(image, x, y);
        if (covered.count({x, y})) {
          ASSERT_EQ(bytes, (PixelBytes{color.blue, color.green, color.red}));
        } else {
          ASSERT_EQ(bytes, BytesAt(before, x, y));
        }
      }
    }
  }
  EXPECT_TRUE(PixelsOf(image, kMarkerColor).empty());
}

// Bytes of 254 that do not make up a whole marker pixel, even where three of
// them follow each other across a pixel boundary, are not outline.
TEST(FillTriangleTest, IgnoresPartialMarkerBytes) {
  constexpr int kSize = 40;
  FrameBuffer image = WhiteBuffer(kSize, kSize);
  const PixelBytes pattern[] = {{0, 254, 254}, {254, 0, 0}, {254, 254, 7}};
  for (int y = 0; y < kSize; ++y) {
    std::uint8_t* row = image.ScanLine(y);
    for (int x = 0; x < kSize; ++x) {
      const PixelBytes& p = pattern[(x + y) % 3];
      row[3 * x] = p.blue;
      row[3 * x + 1] = p.green;
      row[3 * x + 2] = p.red;
    }
  }
  const FrameBuffer before = image;
  const Triangle t{{{5, 5}, {30, 12}, {12, 33}}};
  Fill(image, t);
  const PixelSet expected = SpansOfOutline(t, kSize, kSize);
  EXPECT_EQ(PixelsOf(image, kFill), expected);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (!expected.count({x, y})) {
        ASSERT_EQ(BytesAt(image, x, y), BytesAt(before, x, y))
            << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace graph3d
