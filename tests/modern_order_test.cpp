// The modern painter against an independent depth test: every pixel of a
// depth buffer (written only in the tests) over the same triangles must show
// the same cell as the painter's picture, but for pixels on cell edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/modern/modern_picture.h"
#include "app/modern/window_fit.h"
#include "app/modern/modern_view.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/painter.h"
#include "graph3d/surface_evaluation.h"
#include "tests/support/modern_scene.h"
#include "tests/support/depth_buffer.h"
#include "tests/support/pixels.h"

namespace persplot::testing {
namespace {

constexpr std::int32_t kSize = 300;
constexpr int kAllowedDifferences = kSize * kSize / 200;  // 0.5 %

class ModernOrderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ModernOrderTest, MatchesADepthBufferFromEveryDirection) {
  const graph3d::Surface surface = SurfaceOf(GetParam());
  for (double alpha = 0; alpha < 360; alpha += 45) {
    for (double beta : {-60.0, 0.0, 30.0, 89.0}) {
      SCOPED_TRACE(::testing::Message() << "alpha " << alpha << " beta " << beta);
      const ModernCamera camera = Camera(alpha, beta);
      const graph3d::PictureWindow window =
          FitWindow(surface, camera, {-1, 1, -1, 1}, {kSize, kSize});
      const CellComparison c = CompareCells(
          DepthBufferedCells(surface, camera, window, kSize, kSize),
          PaintedCells(surface, camera, window, kSize, kSize));
      EXPECT_LE(c.differing, kAllowedDifferences);
      EXPECT_EQ(c.wholeCellMissed, "");
    }
  }
}

// A window smaller than the surface: every triangle across a border is cut
// there, and what is inside is drawn, without a sawtooth.
TEST_P(ModernOrderTest, CutsTrianglesAtEveryBorder) {
  const graph3d::Surface surface = SurfaceOf(GetParam());
  for (double alpha : {20.0, 135.0, 250.0}) {
    SCOPED_TRACE(::testing::Message() << "alpha " << alpha);
    const ModernCamera camera = Camera(alpha, 30);
    const graph3d::PictureWindow window{-0.9, 0.7, -0.8, 0.8};
    const graph3d::FrameBuffer painted =
        PaintedCells(surface, camera, window, kSize, kSize);
    const CellComparison c = CompareCells(
        DepthBufferedCells(surface, camera, window, kSize, kSize), painted);
    EXPECT_LE(c.differing, kAllowedDifferences);
    EXPECT_EQ(c.wholeCellMissed, "");
    // The surface does reach past all four borders.
    const graph3d::test::PixelSet drawn =
        graph3d::test::PixelsOtherThan(painted, kTestBackground);
    auto onBorder = [&](auto predicate) {
      return std::any_of(drawn.begin(), drawn.end(), predicate);
    };
    EXPECT_TRUE(onBorder([](auto p) { return p.first == 0; }));
    EXPECT_TRUE(onBorder([](auto p) { return p.first == kSize - 1; }));
    EXPECT_TRUE(onBorder([](auto p) { return p.second == 0; }));
    EXPECT_TRUE(onBorder([](auto p) { return p.second == kSize - 1; }));
  }
}

// On a lattice finer than the pixels most cells fall between the pixels'
// centres and are skipped unshaded; the picture is the one painted without
// skipping anything.
TEST(ModernPaintTest, SkippingCellsBetweenPixelCentresChangesNothing) {
  class EveryCell : public graph3d::RasterCanvas {
   public:
    using RasterCanvas::RasterCanvas;
    bool MayShow(const graph3d::PicturePoint*, int) const override {
      return true;
    }
  };
  graph3d::PostfixProgram program;
  std::string error;
  graph3d::CompileExpression("sin(3*x)*cos(2*y)", error, program);
  const graph3d::Surface surface =
      graph3d::EvaluateSurface(program, {-2, 2, -2, 2, 400, 300});
  const graph3d::View view = MakeView(Camera(35, 40), {-3, 3, -3, 3}, {150, 120});
  graph3d::FrameBuffer skipping, everything;
  skipping.Resize(150, 120);
  everything.Resize(150, 120);
  int shaded = 0;
  const graph3d::CellShader shade =
      [&](const graph3d::CellCorners& cell) -> std::optional<graph3d::RgbColor> {
    ++shaded;
    return CellColour(cell.i % 250, cell.j % 250);
  };
  graph3d::RasterCanvas canvas(skipping);
  graph3d::PaintSurface(surface, view, shade, {}, canvas);
  const int shadedWhenSkipping = shaded;
  EveryCell plain(everything);
  graph3d::PaintSurface(surface, view, shade, {}, plain);
  EXPECT_TRUE(graph3d::test::SamePixels(skipping, everything));
  EXPECT_LT(shadedWhenSkipping, (shaded - shadedWhenSkipping) / 2);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ModernOrderTest,
                         ::testing::Values("-4*exp(-x^2-y^2)",
                                           "sin(2*x)*cos(2*y)",
                                           "sqrt(1-x^2/4-y^2/4)*2", "x^2-y^2"));

}  // namespace
}  // namespace persplot::testing
