// The contour lines of a whole modern picture: projected on the box's
// floor behind the surface (in front of it from below), and the colour
// bar's marks at the levels in the lines' colours.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "app/modern/modern_picture.h"
#include "app/modern/picture_lines.h"
#include "app/picture/colours.h"
#include "graph3d/view.h"
#include "tests/support/modern_scene.h"

namespace persplot::testing {
namespace {

using graph3d::FrameBuffer;
using graph3d::RgbColor;

constexpr PictureSize kSize{240, 200};

RgbColor At(const FrameBuffer& picture, int x, int y) {
  const std::uint8_t* pixel = picture.ScanLine(y) + 3 * x;
  return {pixel[2], pixel[1], pixel[0]};
}

bool Same(RgbColor a, RgbColor b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The floor's lines are the pixels the picture with them has in another
// colour than the one without. Seen from above every one of them lies on
// the floor's circles of x^2 + y^2, projected by the picture's own view,
// where the picture without them shows the background: the surface in
// front hides the rest. Seen from below the floor, they are drawn over the
// surface.
TEST(PictureLinesTest, FloorLinesAreTheCirclesBehindTheSurface) {
  const graph3d::Surface surface = SurfaceOf("x^2+y^2", {-2, 2, -2, 2, 40, 40});
  for (const double beta : {30.0, -30.0}) {
    SCOPED_TRACE(::testing::Message() << "beta " << beta);
    ModernLook look;
    look.lines.contourCount = 4;
    const ModernFrame plain =
        PaintModernFrame(surface, Camera(25, beta), ModernAim{}, kSize, look);
    look.lines.contourBase = true;
    const ModernFrame based =
        PaintModernFrame(surface, Camera(25, beta), ModernAim{}, kSize, look);
    const graph3d::View& view = based.layout.view;
    const double floor = based.layout.placement.box.low[2];
    const std::vector<double> levels = ContourLevelsOf(
        look.lines, HeightsShown(surface, ModernAim{}.heights));
    // 2, 4 and 6 over the cells' heights, 0 ... 7.6.
    ASSERT_EQ(levels.size(), 3u);
    std::vector<graph3d::PicturePoint> circles;
    for (const double level : levels) {
      const double r = std::sqrt(level);
      for (int k = 0; k < 2000; ++k) {
        const double angle = k * (2 * std::numbers::pi / 2000);
        const double x = r * std::cos(angle), y = r * std::sin(angle);
        if (std::fabs(x) > 2 || std::fabs(y) > 2) continue;  // off the domain
        circles.push_back(view.ToPicture(view.ToCamera({x, y, floor})));
      }
    }
    int changed = 0, overSurface = 0, astray = 0;
    for (int y = 0; y < kSize.height; ++y) {
      for (int x = 0; x < kSize.width; ++x) {
        const RgbColor before = At(plain.picture, x, y);
        if (Same(before, At(based.picture, x, y))) continue;
        ++changed;
        overSurface += Same(before, look.background.colour) ? 0 : 1;
        bool onCircle = false;
        for (const graph3d::PicturePoint p : circles) {
          if (std::fabs(p.u - (x + 0.5)) <= 1.5 &&
              std::fabs(p.v - (y + 0.5)) <= 1.5) {
            onCircle = true;
            break;
          }
        }
        astray += onCircle ? 0 : 1;
      }
    }
    EXPECT_GT(changed, 100);
    EXPECT_EQ(astray, 0);
    if (beta > 0) {
      EXPECT_EQ(overSurface, 0);
    } else {
      EXPECT_GT(overSurface, 50);
    }
  }
}

// The bar marks each level with a line across it in the colour of the
// level's lines on the surface: light on the palette's dark end, dark gray
// elsewhere (and always with two colours).
TEST(PictureLinesTest, ColourBarMarksTheLevelsInTheLinesColours) {
  const graph3d::Surface surface = SurfaceOf("x^2+y^2", {-2, 2, -2, 2, 40, 40});
  ModernLook look;
  look.colouring = Colouring::kHeight;
  look.lines.contourLevels = {0.5, 4, 7.5};
  const ModernFrame frame =
      PaintModernFrame(surface, Camera(25, 30), ModernAim{}, kSize, look);
  const ShownHeights heights = HeightsShown(surface, ModernAim{}.heights);
  const std::vector<RgbColor> colours =
      ContourColours(look.lines.contourLevels, look, heights);
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_TRUE(Same(colours[0], kLightContourColor));  // viridis's dark purple
  EXPECT_TRUE(Same(colours[1], kContourColor));
  EXPECT_TRUE(Same(colours[2], kContourColor));
  ModernLook twoColours = look;
  twoColours.colouring = Colouring::kTwoColours;
  for (const RgbColor c :
       ContourColours(look.lines.contourLevels, twoColours, heights)) {
    EXPECT_TRUE(Same(c, kContourColor));
  }
  ASSERT_TRUE(frame.layout.bar);
  const ColourBarLayout& bar = *frame.layout.bar;
  const graph3d::PictureRect& r = bar.bar;
  for (std::size_t k = 0; k < colours.size(); ++k) {
    const double level = look.lines.contourLevels[k];
    const double v = r.bottom - (level - bar.lowHeight) /
                                    (bar.highHeight - bar.lowHeight) *
                                    (r.bottom - r.top);
    const int y = static_cast<int>(std::floor(v));
    for (int x = static_cast<int>(r.left) + 1; x + 1 < r.right; ++x) {
      EXPECT_TRUE(Same(At(frame.picture, x, y), colours[k]))
          << "level " << level << " x " << x;
    }
  }
}

}  // namespace
}  // namespace persplot::testing
