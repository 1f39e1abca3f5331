// persplot-cli render --modern --background=none to PNG: the background
// transparent, everything drawn opaque, smoothed edges partly so, told
// apart by pictures of the same plot over two opaque backgrounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/picture_file.h"

namespace persplot::testing {
namespace {

using CliTransparentTest = CliRunTest;

struct Colour {
  int red, green, blue;
};

// `picture` (RGBA) laid over a page of one colour, as a browser shows it.
RgbPicture ComposedOver(const RgbaPicture& picture, Colour page) {
  RgbPicture composed = picture.colour;
  const int pageParts[3] = {page.red, page.green, page.blue};
  for (std::size_t p = 0; p < picture.alpha.size(); ++p) {
    const int a = picture.alpha[p];
    for (int c = 0; c < 3; ++c) {
      const int colour = picture.colour.rgb[3 * p + c];
      composed.rgb[3 * p + c] = static_cast<std::uint8_t>(
          (colour * a + pageParts[c] * (255 - a) + 127) / 255);
    }
  }
  return composed;
}

bool PixelIs(const RgbPicture& picture, std::size_t p, Colour colour) {
  return picture.rgb[3 * p] == colour.red &&
         picture.rgb[3 * p + 1] == colour.green &&
         picture.rgb[3 * p + 2] == colour.blue;
}

bool SamePixel(const RgbPicture& a, const RgbPicture& b, std::size_t p) {
  return a.rgb[3 * p] == b.rgb[3 * p] && a.rgb[3 * p + 1] == b.rgb[3 * p + 1] &&
         a.rgb[3 * p + 2] == b.rgb[3 * p + 2];
}

// The largest difference of one channel between two pictures of one size.
int LargestDifference(const RgbPicture& a, const RgbPicture& b) {
  int largest = 0;
  for (std::size_t k = 0; k < a.rgb.size(); ++k) {
    largest = std::max(largest, std::abs(a.rgb[k] - b.rgb[k]));
  }
  return largest;
}

// Smoothed edges of the surface, of the box's lines and of the letters,
// one surface and several (drawn with a depth test).
TEST_F(CliTransparentTest, BackgroundClearEverythingDrawnOpaque) {
  const std::vector<std::vector<std::string>> plots = {
      {"--axes", "--colour=height", "--supersample=2"},
      {"--axes", "--formula=x*y/3", "--formula=0.6-0.5*x", "--supersample=3"},
  };
  const Colour white{255, 255, 255};
  const Colour magenta{255, 0, 255};
  for (const std::vector<std::string>& plot : plots) {
    SCOPED_TRACE(plot.back());
    auto render = [&](const std::string& background, const std::string& name) {
      std::vector<std::string> args = {"render", "--modern", "--size=320x240",
                                       "--background=" + background, "-o",
                                       Path(name)};
      args.insert(args.end(), plot.begin(), plot.end());
      const CliResult result = Run(args);
      EXPECT_EQ(result.status, 0) << result.err;
    };
    render("white", "white.png");
    render("#ff00ff", "magenta.png");
    render("none", "none.png");
    const RgbPicture overWhite = ReadPicture(Path("white.png"));
    const RgbPicture overMagenta = ReadPicture(Path("magenta.png"));
    const RgbaPicture clear = ReadPngWithAlpha(Path("none.png"));
    ASSERT_EQ(clear.colour.width, 320);
    ASSERT_EQ(clear.colour.height, 240);
    ASSERT_EQ(overWhite.rgb.size(), clear.colour.rgb.size());

    int background = 0, opaque = 0, partial = 0;
    for (std::size_t p = 0; p < clear.alpha.size(); ++p) {
      const int a = clear.alpha[p];
      if (PixelIs(overWhite, p, white) && PixelIs(overMagenta, p, magenta)) {
        ++background;
        ASSERT_EQ(a, 0) << "pixel " << p;
      } else if (SamePixel(overWhite, overMagenta, p)) {
        ++opaque;
        ASSERT_EQ(a, 255) << "pixel " << p;
      } else {
        ++partial;  // the background shows through in part
        ASSERT_GT(a, 0) << "pixel " << p;
      }
    }
    EXPECT_GT(background, 320 * 240 / 4);
    EXPECT_GT(opaque, 320 * 240 / 16);
    EXPECT_GT(partial, 300);
    // Laid on a page, the picture is the one drawn on that background: the
    // colours are unpremultiplied and the alpha right, on white and on a
    // colour the picture was not matted from alike.
    EXPECT_LE(LargestDifference(ComposedOver(clear, white), overWhite), 1);
    EXPECT_LE(LargestDifference(ComposedOver(clear, magenta), overMagenta), 1);
  }
}

// A formula that cannot be compiled writes a picture without anything.
TEST_F(CliTransparentTest, ErrorWritesAClearPicture) {
  const CliResult bad = Run({"render", "--modern", "--formula=sin x",
                             "--background=none", "-o", Path("b.png")});
  EXPECT_EQ(bad.status, 1);
  const RgbaPicture clear = ReadPngWithAlpha(Path("b.png"));
  ASSERT_EQ(clear.alpha.size(), 500u * 500u);
  for (const std::uint8_t a : clear.alpha) ASSERT_EQ(a, 0);
}

}  // namespace
}  // namespace persplot::testing
