// Colour by height: the palettes' ends, the lowest and highest cells at
// them, the colour bar's gradient, and the light rule with any base colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "app/modern/colour_bar.h"
#include "app/modern/modern_content.h"
#include "app/modern/modern_picture.h"
#include "app/modern/window_fit.h"
#include "app/modern/modern_view.h"
#include "app/modern/palette.h"
#include "app/picture/labelled_raster_canvas.h"
#include "app/picture/measuring_canvas.h"
#include "app/classic/shading.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/geometry/camera.h"
#include "graph3d/surface_evaluation.h"
#include "graph3d/view.h"

namespace persplot {
namespace {

using graph3d::RgbColor;

// Checks colour by height from the bottom up: first the palette functions alone, then the light
// rule with a free base colour against the classic one, and last whole painted pictures. The
// picture tests share a fixture whose surface, camera, look and fitted window belong together, so
// a test that changes one of them must ask whether the window still fits. Expected colours are
// computed through the same palette and shading functions and compared with pixels read back from
// the frame buffer.
RgbColor At(const graph3d::FrameBuffer& picture, int x, int y) {
  const std::uint8_t* pixel = picture.ScanLine(y) + 3 * x;
  // A pixel is three bytes in the order blue, green, red, so red is read from offset 2.
  return {pixel[2], pixel[1], pixel[0]};
}

::testing::AssertionResult SameColour(RgbColor a, RgbColor b) {
  if (a.red == b.red && a.green == b.green && a.blue == b.blue) {
    return ::testing::AssertionSuccess();
  }
  // The casts make the message show numbers; a component of a character type would be streamed as
  // a character.
  return ::testing::AssertionFailure()
         << "(" << int(a.red) << ", " << int(a.green) << ", " << int(a.blue)
         << ") vs (" << int(b.red) << ", " << int(b.green) << ", "
         << int(b.blue) << ")";
}

TEST(PaletteTest, EndsAreThePublishedOnes) {
  struct Ends {
    Palette palette;
    RgbColor dark, light;
  };
  // viridis #440154 ... #FDE725, cividis #00224E ... #FEE838.
  for (const Ends& e : {Ends{Palette::kViridis, {0x44, 0x01, 0x54}, {0xFD, 0xE7, 0x25}},
                        Ends{Palette::kCividis, {0x00, 0x22, 0x4E}, {0xFE, 0xE8, 0x38}},
                        Ends{Palette::kGray, {51, 51, 51}, {255, 255, 255}}}) {
    EXPECT_TRUE(SameColour(PaletteColour(e.palette, 0.0), e.dark));
    EXPECT_TRUE(SameColour(PaletteColour(e.palette, 1.0), e.light));
    // Beyond the ends and NaN count as the ends.
    EXPECT_TRUE(SameColour(PaletteColour(e.palette, -3.0), e.dark));
    // NaN goes to the dark end: it fails every comparison, so a plain clamp need not catch it.
    EXPECT_TRUE(SameColour(PaletteColour(e.palette, NAN), e.dark));
    EXPECT_TRUE(SameColour(PaletteColour(e.palette, 7.0), e.light));
  }
}

TEST(PaletteTest, NamesReadBack) {
  for (Palette palette : {Palette::kViridis, Palette::kCividis, Palette::kGray}) {
    EXPECT_EQ(PaletteNamed(PaletteName(palette)), palette);
  }
  // A second spelling is accepted on reading. The match is otherwise exact, so a capital letter or
  // an empty name gives no palette.
  EXPECT_EQ(PaletteNamed("grey"), Palette::kGray);
  EXPECT_EQ(PaletteNamed("Viridis"), std::nullopt);
  EXPECT_EQ(PaletteNamed(""), std::nullopt);
}

TEST(PaletteTest, GetsLighterAlongTheWay) {
  for (Palette palette : {Palette::kViridis, Palette::kCividis, Palette::kGray}) {
    // Below any luminance, so the first sample passes even if it were black. From there each of
    // the 17 samples must be strictly lighter than the one before.
    double last = -1;
    for (int k = 0; k <= 16; ++k) {
      const RgbColor c = PaletteColour(palette, k / 16.0);
      const double luminance = 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
      EXPECT_GT(luminance, last) << k;
      last = luminance;
    }
  }
}

TEST(ShadeFaceInTest, WithTheClassicColoursIsTheClassicRule) {
  // A fixed seed, so that a failure comes back with the same points on the next run.
  std::mt19937 random(14);
  std::uniform_real_distribution<double> coordinate(-5, 5);
  auto point = [&] {
    return graph3d::Point3{coordinate(random), coordinate(random), coordinate(random)};
  };
  for (int k = 0; k < 2000; ++k) {
    const graph3d::Point3 c1 = point(), c2 = point(), c3 = point();
    // Eye and light are drawn from the same cube as the corners, so they can fall on either side
    // of a face and both base colours come into play.
    const graph3d::Point3 eye = point(), light = point();
    EXPECT_TRUE(SameColour(ShadeFaceIn(c1, c2, c3, eye, light, kFrontColor, kBackColor),
                           ShadeFace(c1, c2, c3, eye, light)));
  }
}

// A tilted plane over 4 x 4 cells seen from above: every cell shows, and
// all have the same light. The lowest cell is at (0, 0), the highest at
// (3, 3).
class HeightColourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graph3d::PostfixProgram program;
    std::string error;
    graph3d::CompileExpression("x+y/2", error, program);
    // Each cell is 1 by 1. Corner heights run from -3 to 3, but colour goes by a cell's mean: cell
    // (0, 0) has corners -3, -2, -1.5 and -2.5, which give -2.25.
    surface_ = graph3d::EvaluateSurface(program, {-2, 2, -2, 2, 4, 4});
    camera_.alpha = 30;
    camera_.beta = 60;
    camera_.distance = 10;
    camera_.lightAlpha = 200;
    camera_.lightBeta = 70;
    // The old colours: flat cells in the classic rule, checked below.
    look_ = ModernLook::OldColours();
    // Set before the window is fitted, because FitWindow takes the look into account.
    look_.colouring = Colouring::kHeight;
    window_ = FitWindow(surface_, camera_, {-1, 1, -1, 1}, kSize, look_);
  }

  static constexpr PictureSize kSize{400, 300};
  graph3d::Surface surface_;
  ModernCamera camera_;
  ModernLook look_;
  graph3d::PictureWindow window_;
};

TEST_F(HeightColourTest, LowestAndHighestCellsTakeThePalettesEnds) {
  const graph3d::View view = MakeView(camera_, window_, kSize);
  graph3d::Point3 light;
  // Must match the light the painter sets up, since the colours are compared without tolerance.
  graph3d::SetupLight(light, camera_.lightAlpha, camera_.lightBeta, 1000.0);
  for (Palette palette : {Palette::kViridis, Palette::kCividis, Palette::kGray}) {
    look_.palette = palette;
    const graph3d::FrameBuffer picture =
        PaintModernPicture(surface_, camera_, window_, kSize, look_);
    // One number serves as both cell indices: cell (0, 0) is expected at palette position 0 and
    // cell (3, 3) at position 1.
    for (const auto& [cell, t] : {std::pair{0, 0.0}, std::pair{3, 1.0}}) {
      const graph3d::Point3 c1 = surface_.PointAt(cell, cell);
      const graph3d::Point3 c2 = surface_.PointAt(cell + 1, cell);
      const graph3d::Point3 c3 = surface_.PointAt(cell + 1, cell + 1);
      const graph3d::Point3 c4 = surface_.PointAt(cell, cell + 1);
      // On a plane the mean of the four heights lies exactly above the cell's middle, so this
      // point is on the surface and well away from the cell's edges.
      const graph3d::PicturePoint middle = view.ToPicture(view.ToCamera(
          {(c1.x + c3.x) / 2, (c1.y + c3.y) / 2, (c1.z + c2.z + c3.z + c4.z) / 4}));
      const RgbColor base = PaletteColour(palette, t);
      const RgbColor seen =
          At(picture, static_cast<int>(middle.u), static_cast<int>(middle.v));
      // The same base colour is given for front and back, so the result does not depend on which
      // side faces the eye.
      EXPECT_TRUE(SameColour(seen, ShadeFaceIn(c1, c2, c3, view.Eye(), light,
                                               base, base)))
          << "cell " << cell;
      // An unlit cell would be nearly black with any palette, and the comparison above would then
      // prove little.
      EXPECT_GT(seen.red + seen.green + seen.blue, 40) << "lit";
    }
  }
}

TEST_F(HeightColourTest, ColourBarRunsThroughThePaletteBottomToTop) {
  const graph3d::FrameBuffer picture =
      PaintModernPicture(surface_, camera_, window_, kSize, look_);
  double low, high;
  ASSERT_TRUE(CellHeightRange(surface_, low, high));
  EXPECT_DOUBLE_EQ(low, -2.25);  // the middle of cell (0, 0): -1.5 - 0.75
  EXPECT_DOUBLE_EQ(high, 2.25);
  const MeasuringCanvas measure;
  const ColourBarLayout bar = LayOutColourBar(kSize.width, kSize.height, low,
                                              high, LabelSize(kSize), measure);
  ASSERT_GT(bar.bar.left, kSize.width * 0.7);
  ASSERT_LE(bar.bar.right, kSize.width);
  ASSERT_GT(bar.bar.bottom - bar.bar.top, kSize.height / 2);
  // The middle column keeps clear of the frame's left and right lines.
  const int x = static_cast<int>((bar.bar.left + bar.bar.right) / 2);
  const double span = bar.bar.bottom - bar.bar.top;
  // Inside the frame, row by row: the palette at the row's height, give or
  // take a neighbouring entry.
  for (int y = static_cast<int>(bar.bar.top) + 1;
       y < static_cast<int>(bar.bar.bottom) - 1; ++y) {
    // Measured upwards from the bottom at the row's centre: on a bar 200 high, a centre 50 above
    // the bottom gives 0.25.
    const double t = (bar.bar.bottom - (y + 0.5)) / span;
    const RgbColor seen = At(picture, x, y);
    bool near = false;
    for (int d = -1; d <= 1; ++d) {
      const RgbColor c = PaletteColour(Palette::kViridis, t + d / 255.0);
      near = near || (c.red == seen.red && c.green == seen.green && c.blue == seen.blue);
    }
    EXPECT_TRUE(near) << "row " << y;
  }
  // Ticks at -2, -1, 0, 1, 2 with their numbers to the right of the bar.
  ASSERT_EQ(bar.ticks.size(), 5u);
  // The third tick is 0, the middle of the range -2.25 to 2.25, so it must sit halfway up the bar.
  EXPECT_NEAR(bar.ticks[2].from.v, (bar.bar.top + bar.bar.bottom) / 2, 1e-9);
  // The label uses the true minus sign, U+2212, not a hyphen.
  EXPECT_EQ(bar.labels[0].text, "\u22122");
  EXPECT_GT(bar.labels[0].centre.u, bar.bar.right);
  EXPECT_LE(bar.labels[0].centre.u + bar.labels[0].size.width / 2, kSize.width);
}

TEST_F(HeightColourTest, WithoutTheOptionsThePictureIsTheTwoColouredOne) {
  // Colouring by sides names the default: the same picture to the byte.
  ModernLook sides;
  sides.colouring = Colouring::kTwoColours;
  // Differs from the default on purpose or not, a palette must have no effect while the sides give
  // the colours.
  sides.palette = Palette::kGray;
  const graph3d::FrameBuffer a =
      PaintModernPicture(surface_, camera_, window_, kSize, {});
  const graph3d::FrameBuffer b =
      PaintModernPicture(surface_, camera_, window_, kSize, sides);
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y) {
    // Only the 3 * Width() bytes of pixels are compared, not any padding after them in a row.
    EXPECT_EQ(0, std::memcmp(a.ScanLine(y), b.ScanLine(y), 3 * a.Width())) << y;
  }
}

}  // namespace
}  // namespace persplot
