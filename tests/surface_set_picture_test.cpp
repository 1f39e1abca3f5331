// The modern picture of several and parametric surfaces: which surface
// each pixel shows against a ray cast through the two crossing planes; a
// sphere and a torus from several sides show their outside only, cover
// what they should and leave the torus's hole empty; the box spans every
// surface; formulas that fail name their surface.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/intake/surface_list.h"
#include "app/modern/palette.h"
#include "app/modern/surface_set.h"
#include "app/modern/surface_set_picture.h"
#include "app/picture/colours.h"
#include "graph3d/raster/frame_buffer.h"

namespace persplot {
namespace {

using graph3d::CameraPoint;
using graph3d::Point3;

constexpr std::int32_t kSize = 240;

SurfacePlan Explicit(const std::string& formula, double extent = 2.0) {
  SurfacePlan plan;
  plan.formula = plan.label = formula;
  plan.lattice = {-extent, extent, -extent, extent, 24, 24};
  return plan;
}

SurfacePlan Parametric(const std::string& text, double uEnd, double vEnd,
                       std::int32_t segments) {
  SurfacePlan plan;
  plan.kind = SurfaceKind::kParametric;
  plan.formula = plan.label = text;
  EXPECT_TRUE(SplitParametric(text, plan.coordinates));
  plan.lattice = {0.0, uEnd, 0.0, vEnd, segments, segments};
  return plan;
}

SurfaceSet Built(const std::vector<SurfacePlan>& plans) {
  std::string message;
  std::optional<SurfaceSet> set = BuildSurfaceSet(plans, {}, message);
  EXPECT_TRUE(set) << message;
  return set ? std::move(*set) : SurfaceSet{};
}

CameraPoint Minus(CameraPoint a, CameraPoint b) {
  return {a.cx - b.cx, a.cy - b.cy, a.w - b.w};
}
double Dot(CameraPoint a, CameraPoint b) {
  return a.cx * b.cx + a.cy * b.cy + a.w * b.w;
}
CameraPoint Cross(CameraPoint a, CameraPoint b) {
  return {a.cy * b.w - a.w * b.cy, a.w * b.cx - a.cx * b.w,
          a.cx * b.cy - a.cy * b.cx};
}

// A plane z = a x + b y + c over -2 ... 2 each way, as the eye sees it.
struct PlaneInView {
  CameraPoint origin, across, along;  // the corner (-2, -2) and the sides

  PlaneInView(const graph3d::View& view, double a, double b, double c) {
    auto at = [&](double x, double y) {
      return view.ToCamera(Point3{x, y, a * x + b * y + c});
    };
    origin = at(-2, -2);
    across = Minus(at(2, -2), origin);
    along = Minus(at(-2, 2), origin);
  }

  // Where the ray meets the plane within its square, as the ray's
  // parameter; nothing otherwise. `nearSide`: within 2 % of a side, where
  // a pixel may go either way.
  std::optional<double> Hit(const graph3d::Ray& ray, bool& nearSide) const {
    const CameraPoint normal = Cross(across, along);
    const double facing = Dot(normal, ray.direction);
    if (facing == 0.0) return std::nullopt;
    const double k = Dot(normal, Minus(origin, ray.origin)) / facing;
    const CameraPoint hit{ray.origin.cx + k * ray.direction.cx,
                          ray.origin.cy + k * ray.direction.cy,
                          ray.origin.w + k * ray.direction.w};
    const CameraPoint w = Minus(hit, origin);
    const double aa = Dot(across, across), ab = Dot(across, along),
                 bb = Dot(along, along);
    const double det = aa * bb - ab * ab;
    const double s = (bb * Dot(across, w) - ab * Dot(along, w)) / det;
    const double r = (aa * Dot(along, w) - ab * Dot(across, w)) / det;
    if (k <= 0 || s < 0 || s > 1 || r < 0 || r > 1) return std::nullopt;
    nearSide = nearSide || s < 0.02 || s > 0.98 || r < 0.02 || r > 0.98;
    return k;
  }
};

// Which of the first two qualitative colours (blue, green) or the back
// colour (orange) a shaded pixel is a shade of; -1 for the background, a
// line or a pixel too dark to tell.
int ShadeOf(const std::uint8_t* bgr) {
  const int b = bgr[0], g = bgr[1], r = bgr[2];
  if (std::max({r, g, b}) < 40) return -1;
  if (b > g && g > r) return 0;       // 143 235 255
  if (g > r && r > b + 3) return 1;   // 150 230 140
  if (r > g && g > b) return 2;       // 255 188 112, the back
  return -1;
}

ModernCamera CameraAt(double alpha, double beta) {
  ModernCamera camera;
  camera.alpha = alpha;
  camera.beta = beta;
  camera.distance = 7.0;
  camera.lightAlpha = alpha;  // the light behind the eye lights what it sees
  camera.lightBeta = std::max(beta, 10.0);
  return camera;
}

TEST(SurfaceSetPicture, EachPixelShowsTheSurfaceARayMeetsFirst) {
  const SurfaceSet set = Built({Explicit("0.5*x"), Explicit("0.4*y-0.2")});
  ASSERT_EQ(set.members.size(), 2u);
  for (const auto& [alpha, beta] :
       {std::pair{-60.0, 30.0}, std::pair{-120.0, 45.0}, std::pair{200.0, 15.0},
        std::pair{75.0, 70.0}}) {
    SCOPED_TRACE(::testing::Message() << "alpha " << alpha << " beta " << beta);
    const ModernFrame frame = PaintSurfaceSetFrame(
        set, CameraAt(alpha, beta), ModernAim{}, {kSize, kSize}, ModernLook{});
    const graph3d::View& view = frame.layout.view;
    const PlaneInView planes[2] = {PlaneInView(view, 0.5, 0.0, 0.0),
                                   PlaneInView(view, 0.0, 0.4, -0.2)};
    int compared = 0, wrong = 0;
    for (std::int32_t y = 0; y < kSize; ++y) {
      for (std::int32_t x = 0; x < kSize; ++x) {
        const graph3d::Ray ray = view.RayThrough({x + 0.5, y + 0.5});
        bool nearSide = false;
        const std::optional<double> hits[2] = {planes[0].Hit(ray, nearSide),
                                               planes[1].Hit(ray, nearSide)};
        if (nearSide || (!hits[0] && !hits[1])) continue;
        if (hits[0] && hits[1] &&
            std::fabs(*hits[0] - *hits[1]) < 0.01 * *hits[0]) {
          continue;  // on the crossing line
        }
        const int expected = !hits[1] ? 0 : !hits[0] ? 1
                           : (*hits[0] < *hits[1] ? 0 : 1);
        const int shown = ShadeOf(frame.picture.ScanLine(y) + 3 * x);
        if (shown < 0) continue;
        ++compared;
        wrong += shown != expected;
      }
    }
    EXPECT_GT(compared, kSize * kSize / 8);
    EXPECT_LE(wrong, compared / 500);
  }
}

constexpr const char* kSphere =
    "sin(v)*cos(u) ; sin(v)*sin(u) ; -cos(v)";  // normals outward
constexpr const char* kTorus =
    "(1+0.4*cos(v))*cos(u) ; (1+0.4*cos(v))*sin(u) ; 0.4*sin(v)";

// The default look's background, the pictures' here.
bool Background(const std::uint8_t* bgr) {
  const graph3d::RgbColor colour = ModernLook{}.background.colour;
  return bgr[0] == colour.blue && bgr[1] == colour.green && bgr[2] == colour.red;
}

// Seen from outside from any side, a closed surface shows its front only
// (no pixel of the back's colour), and covers about what it should.
TEST(SurfaceSetPicture, ClosedSurfacesShowTheirOutsideOnly) {
  const double pi = std::numbers::pi;
  const struct {
    const char* text;
    double vEnd;
    double share;  // of the picture covered, at least
  } shapes[] = {{kSphere, pi, 0.2}, {kTorus, 2 * pi, 0.15}};
  ModernAim aim;
  aim.dataUnits = true;  // a sphere stays round
  for (const auto& shape : shapes) {
    const SurfaceSet set = Built({Parametric(shape.text, 2 * pi, shape.vEnd, 40)});
    for (const auto& [alpha, beta] :
         {std::pair{-60.0, 30.0}, std::pair{100.0, -40.0},
          std::pair{200.0, 85.0}, std::pair{10.0, -89.0}}) {
      SCOPED_TRACE(::testing::Message()
                   << shape.text << " alpha " << alpha << " beta " << beta);
      const graph3d::FrameBuffer picture =
          PaintSurfaceSetFrame(set, CameraAt(alpha, beta), aim, {kSize, kSize},
                               ModernLook{})
              .picture;
      int back = 0, covered = 0;
      for (std::int32_t y = 0; y < kSize; ++y) {
        for (std::int32_t x = 0; x < kSize; ++x) {
          const std::uint8_t* pixel = picture.ScanLine(y) + 3 * x;
          back += ShadeOf(pixel) == 2;
          covered += !Background(pixel);
        }
      }
      EXPECT_EQ(back, 0);
      EXPECT_GT(covered, shape.share * kSize * kSize);
    }
  }
}

// From above, the line of sight through the torus's middle meets nothing.
TEST(SurfaceSetPicture, TheTorusHoleIsEmpty) {
  const double pi = std::numbers::pi;
  const SurfaceSet set = Built({Parametric(kTorus, 2 * pi, 2 * pi, 48)});
  ModernAim aim;
  aim.dataUnits = true;
  const ModernFrame frame = PaintSurfaceSetFrame(
      set, CameraAt(20.0, 90.0), aim, {kSize, kSize}, ModernLook{});
  const graph3d::PicturePoint middle =
      frame.layout.view.ToPicture(frame.layout.view.ToCamera({0.0, 0.0, 0.0}));
  const int x = static_cast<int>(middle.u), y = static_cast<int>(middle.v);
  int ring = 0;
  for (int across = 0; across < kSize; ++across) {
    ring += !Background(frame.picture.ScanLine(y) + 3 * across);
  }
  EXPECT_GT(ring, kSize / 8);  // the ring itself is there
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      EXPECT_TRUE(Background(frame.picture.ScanLine(y + dy) + 3 * (x + dx)))
          << x + dx << ", " << y + dy;
    }
  }
}

// A surface with a palette of its own is coloured by height in it, on the
// scale all surfaces share; the others keep their colours. Unlit and flat,
// the pixels show the base colours as they are: the gray palette's shades
// over the left half, rising with x, and the second colour over the right.
TEST(SurfaceSetPicture, AnOwnPaletteColoursItsSurfaceOnly) {
  SurfacePlan left = Explicit("x/4");
  left.lattice.x2 = -0.1;
  left.palette = "gray";
  SurfacePlan right = Explicit("x/4");
  right.lattice.x1 = 0.1;
  const SurfaceSet set = Built({left, right});
  ModernLook look;
  look.shading = Shading::kFlat;
  look.lighting.ambient = 1.0;
  look.lighting.ambientFromEye = 0.0;
  look.lighting.specular = 0.0;
  const ModernFrame frame = PaintSurfaceSetFrame(
      set, CameraAt(0.0, 90.0), ModernAim{}, {kSize, kSize}, look);
  ASSERT_TRUE(frame.layout.bar);  // the scale the palette shows
  const graph3d::RgbColor second = SurfaceColour(1);
  // The middle rows of the plot area: no legend, no colour bar.
  const graph3d::PictureRect& area = frame.layout.view.PlotArea();
  const auto top = static_cast<std::int32_t>(area.top + 0.35 * (area.bottom - area.top));
  const auto bottom = static_cast<std::int32_t>(area.top + 0.65 * (area.bottom - area.top));
  int grays = 0, seconds = 0, others = 0, falling = 0;
  for (std::int32_t y = top; y < bottom; ++y) {
    int lastGray = -1;
    for (std::int32_t x = static_cast<std::int32_t>(area.left);
         x < static_cast<std::int32_t>(area.right); ++x) {
      const std::uint8_t* p = frame.picture.ScanLine(y) + 3 * x;
      if (Background(p)) continue;
      if (p[0] == p[1] && p[1] == p[2]) {
        ++grays;
        // From above, x runs across the picture one way: the shades rise
        // or fall along a row, never both.
        if (lastGray >= 0 && p[0] < lastGray) ++falling;
        lastGray = p[0];
      } else if (p[0] == second.blue && p[1] == second.green &&
                 p[2] == second.red) {
        ++seconds;
      } else {
        ++others;
      }
    }
  }
  EXPECT_GT(grays, kSize * kSize / 40);
  EXPECT_GT(seconds, kSize * kSize / 40);
  EXPECT_TRUE(falling == 0 || falling > grays / 2) << falling;
  EXPECT_EQ(others, 0);
}

// The box spans every surface, and the colours' range every face.
TEST(SurfaceSetPicture, TheBoxSpansEverySurface) {
  const double pi = std::numbers::pi;
  const SurfaceSet set = Built(
      {Explicit("0.25*x"),
       Parametric("3+sin(v)*cos(u) ; sin(v)*sin(u) ; 2-cos(v)", 2 * pi, pi, 16)});
  const ShownHeights heights = SetHeightsShown(set, HeightLimits{});
  EXPECT_DOUBLE_EQ(heights.low, -0.5);
  EXPECT_DOUBLE_EQ(heights.high, 3.0);
  EXPECT_TRUE(heights.colours);
  EXPECT_GT(heights.colourHigh, 2.0);
  ModernAim aim;
  aim.dataUnits = true;
  const ModernPlacement placement =
      PlaceSurfaceSet(set, heights, CameraAt(0.0, 30.0), aim);
  EXPECT_DOUBLE_EQ(placement.box.low[0], -2.0);
  EXPECT_NEAR(placement.box.high[0], 4.0, 1e-12);
  EXPECT_NEAR(placement.box.low[1], -2.0, 1e-12);
  EXPECT_DOUBLE_EQ(placement.box.high[2], 3.0);
}

bool Same(graph3d::RgbColor a, graph3d::RgbColor b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The legend's swatch shows a surface's own colour; with colour by height
// the palette's colours over the heights it takes, which tell apart a low
// and a high surface as the colour bar does.
TEST(SurfaceSetPicture, LegendSwatchesShowTheColoursOfTheirSurface) {
  const SurfaceSet set = Built({Explicit("0.1*x"), Explicit("3+0.1*x")});
  ModernLook look;
  const ShownHeights heights = SetHeightsShown(set, HeightLimits{}, true);
  std::vector<LegendEntry> legend = SetLegend(set, heights, look);
  ASSERT_EQ(legend.size(), 2u);
  for (std::size_t m = 0; m < 2; ++m) {
    EXPECT_EQ(legend[m].name, set.members[m].label);
    ASSERT_EQ(legend[m].colours.size(), 1u);
    EXPECT_TRUE(Same(legend[m].colours[0], set.members[m].colour));
  }

  look.colouring = Colouring::kHeight;
  look.palette = Palette::kCividis;
  legend = SetLegend(set, heights, look);
  ASSERT_EQ(legend.size(), 2u);
  // Whether the colour is the palette's somewhere from a to b.
  auto between = [](graph3d::RgbColor colour, double a, double b) {
    for (int k = 0; k <= 1000; ++k) {
      if (Same(PaletteColour(Palette::kCividis, a + (b - a) * k / 1000),
               colour)) {
        return true;
      }
    }
    return false;
  };
  // The cells' middles lie at -0.19 ... 0.19 and 2.81 ... 3.19: shares of
  // 0 ... 0.113 and 0.887 ... 1 of the colour range.
  const std::vector<graph3d::RgbColor>& low = legend[0].colours;
  const std::vector<graph3d::RgbColor>& high = legend[1].colours;
  ASSERT_GE(low.size(), 2u);
  ASSERT_GE(high.size(), 2u);
  EXPECT_TRUE(Same(low.front(), PaletteColour(Palette::kCividis, 0.0)));
  EXPECT_TRUE(between(low.back(), 0.11, 0.116));
  EXPECT_TRUE(between(high.front(), 0.884, 0.89));
  EXPECT_TRUE(Same(high.back(), PaletteColour(Palette::kCividis, 1.0)));
  for (const graph3d::RgbColor colour : low) {
    EXPECT_TRUE(between(colour, 0.0, 0.116));
  }
  for (const graph3d::RgbColor colour : high) {
    EXPECT_TRUE(between(colour, 0.884, 1.0));
  }
  // A palette of one surface's own: its swatch alone runs through it.
  SurfacePlan own = Explicit("0.1*x");
  own.palette = "gray";
  const SurfaceSet mixed = Built({own, Explicit("3+0.1*x")});
  legend = SetLegend(mixed, SetHeightsShown(mixed, HeightLimits{}, true),
                     ModernLook{});
  ASSERT_EQ(legend.size(), 2u);
  ASSERT_GE(legend[0].colours.size(), 2u);
  EXPECT_TRUE(Same(legend[0].colours.front(), PaletteColour(Palette::kGray, 0.0)));
  ASSERT_EQ(legend[1].colours.size(), 1u);
  EXPECT_TRUE(Same(legend[1].colours[0], mixed.members[1].colour));

  // What shows nothing has an empty swatch.
  const ShownHeights below = SetHeightsShown(
      set, HeightLimits{HeightLimitKind::kGiven, -1.0, 1.0}, true);
  legend = SetLegend(set, below, look);
  EXPECT_FALSE(legend[0].colours.empty());
  EXPECT_TRUE(legend[1].colours.empty());
}

// A formula that does not compile is named by its surface, and a
// parametric one by its coordinate too.
TEST(SurfaceSetPicture, ACompileErrorNamesItsSurface) {
  const struct {
    std::vector<SurfacePlan> plans;
    std::string message;
  } cases[] = {
      {{Explicit("x"), Explicit("y+")},
       "surface 2 (y+): column 3: operand expected"},
      {{Parametric("u ; v ; u*w", 1, 1, 2)},
       "surface 1 (u ; v ; u*w), Z: parameter 'w' has no value"},
      {{Parametric("u ; x ; 1", 1, 1, 2)},
       "surface 1 (u ; x ; 1), Y: parameter 'x' has no value"},
  };
  for (const auto& c : cases) {
    std::string message;
    EXPECT_FALSE(BuildSurfaceSet(c.plans, {}, message));
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
}  // namespace persplot
