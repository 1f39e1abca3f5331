#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graph3d/draw3d.h"
#include "graph3d/draw3d_image.h"
#include "graph3d/raster/line.h"
#include "tests/support/pixels.h"

namespace graph3d {
namespace {

using test::BytesAt;
using test::NonBackgroundPixels;
using test::PixelBytes;
using test::PixelsOf;

TEST(SetupImageTest, GivesAWhitePictureOfTheRequestedSize) {
  TDraw3D draw;
  SetupImage(draw, 500, 500);
  ASSERT_EQ(draw.Image.Width(), 500);
  ASSERT_EQ(draw.Image.Height(), 500);
  EXPECT_TRUE(NonBackgroundPixels(draw.Image).empty());
  EXPECT_EQ(BytesAt(draw.Image, 499, 499), (PixelBytes{255, 255, 255}));
}

TEST(SetupImageTest, DiscardsWhatThePictureHeldBefore) {
  TDraw3D draw;
  SetupImage(draw, 500, 500);
  DrawLine(draw.Image, {0, 0}, {499, 499}, 0, 0, 0);
  SetupImage(draw, 20, 10);
  EXPECT_EQ(draw.Image.Width(), 20);
  EXPECT_EQ(draw.Image.Height(), 10);
  EXPECT_TRUE(NonBackgroundPixels(draw.Image).empty());
}

// The sizes include odd widths, whose rows carry padding, and empty ones.
class ClearImageSizeTest : public testing::TestWithParam<std::pair<int, int>> {
};

TEST_P(ClearImageSizeTest, SetsEveryPixel) {
  const auto [width, height] = GetParam();
  TDraw3D draw;
  SetupImage(draw, width, height);
  DrawLine(draw.Image, {0, 0}, {width - 1, height - 1}, 1, 2, 3);
  ClearImage(draw, 255, 255, 230);

  const std::size_t all = static_cast<std::size_t>(width) * height;
  EXPECT_EQ(PixelsOf(draw.Image, {255, 255, 230}).size(), all);
  if (all > 0) {
    EXPECT_EQ(BytesAt(draw.Image, width - 1, height - 1),
              (PixelBytes{230, 255, 255}));
  }
  // Nothing beyond the pixels: the padding at the end of each row keeps
  // the bytes the buffer was created with.
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = draw.Image.Bits() + y * draw.Image.Stride();
    for (std::size_t i = row_bytes; i < draw.Image.Stride(); ++i) {
      ASSERT_EQ(row[i], 255) << "row " << y << " byte " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClearImageSizeTest,
                         testing::Values(std::pair{500, 500}, std::pair{7, 3},
                                         std::pair{1, 1}, std::pair{0, 0},
                                         std::pair{0, 5}, std::pair{5, 0}));

TEST(ClearImageTest, WorksWithoutAScreen) {
  TDraw3D draw;
  SetupImage(draw, 4, 4);
  ClearImage(draw, 0, 0, 0);
  EXPECT_EQ(PixelsOf(draw.Image, {0, 0, 0}).size(), 16u);
}

TEST(ClearImageTest, WritesBlueGreenRedInThatByteOrder) {
  TDraw3D draw;
  SetupImage(draw, 3, 2);
  ClearImage(draw, 1, 2, 3);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(BytesAt(draw.Image, x, y), (PixelBytes{3, 2, 1}));
    }
  }
}

}  // namespace
}  // namespace graph3d
