// The modern picture's light: the old colours kept to the byte, smooth
// light filling exactly the pixels of flat cells, nothing black where the
// light does not reach.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "app/classic/shading.h"
#include "app/modern/look.h"
#include "app/modern/modern_picture.h"
#include "app/modern/surface_normals.h"
#include "app/picture/colours.h"
#include "graph3d/geometry/camera.h"
#include "graph3d/painter.h"
#include "tests/support/modern_scene.h"

namespace persplot {
namespace {

using testing::Camera;
using testing::SurfaceOf;

constexpr PictureSize kSize{240, 180};

struct Scene {
  const char* name;
  const char* formula;
  double alpha, beta, lightAlpha, lightBeta;
  double zoom;       // > 1 pushes the surface past the picture's border
  bool cut;          // heights shown -0.5 ... 0.5
};

const Scene kScenes[] = {
    {"default", "-4*exp(-x^2-y^2)", 30, 30, 60, 60, 1, false},
    {"against the light", "-4*exp(-x^2-y^2)", 110, 10, 290, 10, 1, false},
    {"from below, zoomed", "sin(x)*cos(y)", 250, -40, 200, -30, 2.5, false},
    {"cut at the heights", "x*y/2", 45, 25, 60, 60, 1, true},
    {"holes", "sqrt(3-x^2-y^2)", 200, 50, 60, 60, 1.4, false},
};

ModernAim AimOf(const Scene& scene) {
  ModernAim aim;
  aim.framing.zoom = scene.zoom;
  if (scene.cut) {
    aim.heights.kind = HeightLimitKind::kGiven;
    aim.heights.low = -0.5;
    aim.heights.high = 0.5;
  }
  return aim;
}

ModernCamera CameraOf(const Scene& scene) {
  ModernCamera camera = Camera(scene.alpha, scene.beta);
  camera.lightAlpha = scene.lightAlpha;
  camera.lightBeta = scene.lightBeta;
  return camera;
}

bool SamePictures(const graph3d::FrameBuffer& a, const graph3d::FrameBuffer& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (std::int32_t y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), 3 * a.Width()) != 0) {
      return false;
    }
  }
  return true;
}

bool IsColour(const std::uint8_t* pixel, graph3d::RgbColor colour) {
  return pixel[0] == colour.blue && pixel[1] == colour.green &&
         pixel[2] == colour.red;
}

// The old colours against the classic rule applied cell by cell in the
// same view, by the painter with a shader of its own.
TEST(ModernLightTest, OldColoursAreTheClassicRuleCellByCell) {
  for (const Scene& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    const graph3d::Surface surface = SurfaceOf(scene.formula);
    const ModernCamera camera = CameraOf(scene);
    const ModernAim aim = AimOf(scene);
    const ModernFrame frame = PaintModernFrame(
        surface, camera, aim, kSize, ModernLook::OldColours(), {});
    const graph3d::View& view = frame.layout.view;
    graph3d::Point3 light;
    graph3d::SetupLight(light, camera.lightAlpha, camera.lightBeta, 1000.0);
    const graph3d::BoxSpace& box = view.Box();
    const graph3d::CellShader classic = [&](const graph3d::CellCorners& cell) {
      return std::optional<graph3d::RgbColor>(
          ShadeFaceIn(box.ToBox(cell.c1), box.ToBox(cell.c2), box.ToBox(cell.c3),
                      view.Eye(), light, kFrontColor, kBackColor));
    };
    const ShownHeights heights = HeightsShown(surface, aim.heights);
    graph3d::PaintOptions options;
    options.lowest = heights.cutBelow;
    options.highest = heights.cutAbove;
    graph3d::FrameBuffer expected = BackgroundPicture(kSize, kBackgroundColor);
    graph3d::PaintSurface(surface, view, classic, options, expected,
                          graph3d::RasterPainting{1, 1, nullptr});
    EXPECT_TRUE(SamePictures(frame.picture, expected));
  }
}

// Smooth light changes the colours only: every pixel the flat cells
// cover, and no other, inside the picture, at its border, at the cut.
TEST(ModernLightTest, SmoothLightFillsThePixelsOfFlatCells) {
  const graph3d::RgbColor magenta{255, 0, 255};  // no lit colour of either
  for (const Scene& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    const graph3d::Surface surface = SurfaceOf(scene.formula);
    ModernLook look;
    look.background = *BackgroundNamed("#ff00ff");
    look.shading = Shading::kFlat;
    const graph3d::FrameBuffer flat = PaintModernPicture(
        surface, CameraOf(scene), AimOf(scene), kSize, look);
    look.shading = Shading::kSmooth;
    const graph3d::FrameBuffer smooth = PaintModernPicture(
        surface, CameraOf(scene), AimOf(scene), kSize, look);
    int covered = 0, differ = 0;
    for (std::int32_t y = 0; y < kSize.height; ++y) {
      for (std::int32_t x = 0; x < kSize.width; ++x) {
        const bool inFlat = !IsColour(flat.ScanLine(y) + 3 * x, magenta);
        const bool inSmooth = !IsColour(smooth.ScanLine(y) + 3 * x, magenta);
        covered += inFlat;
        differ += inFlat != inSmooth;
      }
    }
    EXPECT_GT(covered, kSize.width * kSize.height / 20);
    EXPECT_EQ(differ, 0);
  }
}

// Painted in bands of rows on several threads, smooth light is the same to
// the byte as on one.
TEST(ModernLightTest, SmoothLightIsTheSameOnAnyNumberOfThreads) {
  for (const Scene& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    const graph3d::Surface surface = SurfaceOf(scene.formula);
    ModernLook look;
    look.colouring = Colouring::kHeight;
    ModernPainting how;
    how.threads = 1;
    const graph3d::FrameBuffer one = PaintModernPicture(
        surface, CameraOf(scene), AimOf(scene), kSize, look, how);
    how.threads = 3;
    const graph3d::FrameBuffer three = PaintModernPicture(
        surface, CameraOf(scene), AimOf(scene), kSize, look, how);
    EXPECT_TRUE(SamePictures(one, three));
  }
}

// A surface's first picture takes the normals as its cells ask for them,
// the next ones all made once and kept: the same bytes either way, on one
// thread and on three, by height and in the two colours.
TEST(ModernLightTest, NormalsAskedForOrKeptLightAlike) {
  for (const Scene& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    const graph3d::Surface surface = SurfaceOf(scene.formula);
    for (const Colouring colouring :
         {Colouring::kHeight, Colouring::kTwoColours}) {
      ModernLook look;
      look.colouring = colouring;
      for (const unsigned threads : {1u, 3u}) {
        SurfaceNormals kept;
        ModernPainting how;
        how.threads = threads;
        how.normals = &kept;
        const graph3d::FrameBuffer asked = PaintModernPicture(
            surface, CameraOf(scene), AimOf(scene), kSize, look, how);
        const graph3d::FrameBuffer made = PaintModernPicture(
            surface, CameraOf(scene), AimOf(scene), kSize, look, how);
        EXPECT_TRUE(SamePictures(asked, made)) << threads << " threads";
      }
    }
  }
}

// The scene a new user met: seen against the light, 43,529 of 48,946
// surface pixels were black or nearly. With the default light none is, in
// either shading, and neither is one of the surface seen from below.
TEST(ModernLightTest, NothingIsBlackWhereTheLightDoesNotReach) {
  for (const Shading shading : {Shading::kSmooth, Shading::kFlat}) {
    for (const Scene& scene : {kScenes[1], kScenes[2]}) {
      SCOPED_TRACE(scene.name);
      ModernLook look;
      look.shading = shading;
      look.background = *BackgroundNamed("#ff00ff");
      const graph3d::FrameBuffer picture = PaintModernPicture(
          SurfaceOf(scene.formula), CameraOf(scene), AimOf(scene), kSize, look);
      int surface = 0, dark = 0;
      for (std::int32_t y = 0; y < kSize.height; ++y) {
        for (std::int32_t x = 0; x < kSize.width; ++x) {
          const std::uint8_t* p = picture.ScanLine(y) + 3 * x;
          if (IsColour(p, {255, 0, 255})) continue;
          ++surface;
          dark += p[0] < 24 && p[1] < 24 && p[2] < 24;
        }
      }
      EXPECT_GT(surface, 1000);
      EXPECT_EQ(dark, 0);
    }
  }
}

}  // namespace
}  // namespace persplot
