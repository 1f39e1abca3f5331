#include "app/classic/plot_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/classic/shading.h"
#include "graph3d/draw3d.h"
#include "graph3d/expr/cancel_flag.h"
#include "tests/support/plot_fixture.h"

namespace persplot::testing {
namespace {

using PlotDriverTest = PlotTest;

TEST_F(PlotDriverTest, DefaultPlotWalksThirtyRowsOfThirtyCells) {
  EXPECT_EQ(Plot(), PlotOutcome::kCompleted);
  EXPECT_EQ(host.viewShown, 1);
  EXPECT_EQ(host.walkRows, 30);
  EXPECT_EQ(host.walkCellsPerRow, 30);
  EXPECT_EQ(host.repaints, 1);  // the cleared picture
  EXPECT_EQ(host.rowsDone, 30);
  EXPECT_EQ(host.edgeQueries, 900);
  EXPECT_EQ(host.cellsDone, 900);
  EXPECT_TRUE(host.errors.empty());
  EXPECT_TRUE(draw.ErrorText.empty());
  EXPECT_EQ(draw.StepX, 4.0 / 30);
  EXPECT_EQ(draw.StepY, 4.0 / 30);
  EXPECT_EQ(draw.LightDistance, 1000.0);
  // The walk ends near the far corner, by accumulated steps.
  EXPECT_NEAR(draw.VarX, 2.0, 1e-12);
  EXPECT_NEAR(draw.VarY, 2.0, 1e-12);
  // The last cell is the one at the far corner.
  EXPECT_NEAR(draw.Corner3.x, 2.0, 1e-12);
  EXPECT_NEAR(draw.Corner3.y, 2.0, 1e-12);
  EXPECT_EQ(draw.FaceColor.red, ShadeCell(draw).red);
  // Something was drawn, and the background shows around it.
  const int background = CountPixels(255, 255, 230);
  EXPECT_GT(background, 0);
  EXPECT_LT(background, PixelCount());
  EXPECT_EQ(CountPixels(254, 254, 254), 0);
}

TEST_F(PlotDriverTest, EdgesAreDrawnInBlackOnlyWhenShown) {
  Plot();
  const graph3d::FrameBuffer withoutEdges = draw.Image;
  const int black = CountPixels(0, 0, 0);
  host.edges = true;
  Plot();
  EXPECT_GT(CountPixels(0, 0, 0), black + 1000);
  EXPECT_FALSE(SamePixels(withoutEdges, draw.Image));
}

TEST_F(PlotDriverTest, CompileErrorLeavesTheClearedPicture) {
  fields.EditRov = "sin x";
  EXPECT_EQ(Plot(), PlotOutcome::kFormulaError);
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "Chybny vyraz");
  EXPECT_EQ(draw.ErrorText, "Chybny vyraz");
  EXPECT_EQ(host.repaints, 1);  // the cleared picture only
  EXPECT_EQ(host.rowsDone, 0);
  EXPECT_EQ(host.walkRows, -1);
  EXPECT_EQ(CountPixels(255, 255, 230), PixelCount());
}

TEST_F(PlotDriverTest, EvaluationErrorStopsAtTheFailingCornerWithEarlierRowsDrawn) {
  // y runs from 1 down to -1 in steps of -0.2; ln fails once y is about 0,
  // at the third corner of the first cell of row 5.
  fields.EditRov = "ln(y)";
  fields.EditBoundY1 = "1";
  fields.EditBoundY2 = "-1";
  fields.EditSegmY = "10";
  EXPECT_EQ(Plot(), PlotOutcome::kFormulaError);
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "Nepřípustný argument logaritmu");
  EXPECT_EQ(host.repaints, 1);
  EXPECT_EQ(host.rowsDone, 4);
  EXPECT_EQ(host.cellsDone, 4 * 30);  // not the failing cell
  EXPECT_NEAR(draw.VarY, 0.0, 1e-12);
  EXPECT_NEAR(draw.VarX, -2.0 + 4.0 / 30, 1e-12);
  const graph3d::FrameBuffer failed = draw.Image;

  // The same plot cancelled after its fourth row draws exactly the same.
  graph3d::TDraw3D fresh;
  RecordingHost freshHost;
  graph3d::CancelFlag cancelAfterFour;
  freshHost.onRowDone = [&](int row) {
    if (row == 4) cancelAfterFour.Cancel();
  };
  fresh.Image = draw.Image;
  EXPECT_THROW(RunClassicPlot(fresh, fields, freshHost, &cancelAfterFour),
               graph3d::EvaluationCancelled);
  EXPECT_TRUE(SamePixels(failed, fresh.Image));
  EXPECT_GT(CountPixels(255, 255, 230), 0);
}

TEST_F(PlotDriverTest, ZeroSegmentsFaultAfterTheClear) {
  struct Case {
    const char* segments;
    const char* boundX2;
    const char* fault;
  };
  const Case cases[] = {
      {"0", "2", "Floating point division by zero"},
      {"0.5", "2", "Floating point division by zero"},
      {"0", "-2", "Invalid floating point operation"},  // 0 / 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segments);
    fields.EditSegmX = c.segments;
    fields.EditBoundX2 = c.boundX2;
    host = RecordingHost{};
    EXPECT_EQ(PlotFault(), c.fault);
    EXPECT_EQ(host.repaints, 1);
    EXPECT_EQ(CountPixels(255, 255, 230), PixelCount());
  }
}

TEST_F(PlotDriverTest, HugeWindowValueFaultsBeforeThePictureIsTouched) {
  fields.EditX2 = "1e39";
  EXPECT_EQ(PlotFault(), "Floating point overflow");
  EXPECT_EQ(host.repaints, 0);
  EXPECT_EQ(host.viewShown, 0);
  EXPECT_EQ(CountPixels(255, 255, 255), PixelCount());
}

TEST_F(PlotDriverTest, NegativeSegmentCountDrawsNoCellAndIsNoError) {
  fields.EditSegmY = "-5";
  EXPECT_EQ(Plot(), PlotOutcome::kCompleted);
  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(host.walkRows, 0);
  EXPECT_EQ(host.edgeQueries, 0);
  EXPECT_EQ(CountPixels(255, 255, 230), PixelCount());
}

TEST_F(PlotDriverTest, HorizontalPlaneIsFrontColourScaledByItsOwnCosine) {
  fields.EditRov = "1";
  Plot();
  int faces = 0;
  for (int y = 0; y < 500; ++y) {
    const std::uint8_t* row = draw.Image.ScanLine(y);
    for (int x = 0; x < 500; ++x) {
      const int blue = row[3 * x], green = row[3 * x + 1], red = row[3 * x + 2];
      if (blue == 230 && green == 255 && red == 255) continue;
      ++faces;
      ASSERT_LE(red, 143);
      ASSERT_LE(green, 235);
      ASSERT_LE(blue, 255);
      // Lit from above: a clearly visible share of the base colour.
      ASSERT_GT(green, 100);
      // The ratio of the components stays that of the base colour.
      ASSERT_NEAR(green / 235.0, red / 143.0, 2.0 / 143.0);
    }
  }
  EXPECT_GT(faces, 10000);
}

TEST_F(PlotDriverTest, UnsetVariablesActAsZero) {
  fields.EditRov = "x";
  Plot();
  const graph3d::FrameBuffer plain = draw.Image;
  fields.EditRov = "x+z+k*t-r+s*n";
  Plot();
  EXPECT_TRUE(SamePixels(plain, draw.Image));
}

// The desktop program cancels a plot when a new one is asked for: the old
// one draws nothing more, and the new one on the same plot state draws
// exactly what it draws alone.
TEST_F(PlotDriverTest, CancelAfterARowStopsThePlotAndANewOneDrawsAsAlone) {
  host.onRowDone = [this](int row) {
    if (row == 3) cancel.Cancel();
  };
  EXPECT_THROW(Plot(), graph3d::EvaluationCancelled);
  EXPECT_EQ(host.rowsDone, 3);  // nothing drawn after the cancel
  EXPECT_EQ(host.cellsDone, 3 * 30);
  EXPECT_TRUE(host.errors.empty());

  EditFields next;
  next.EditRov = "x*y";
  next.EditSegmX = "10";
  next.EditSegmY = "10";
  cancel.Reset();
  RecordingHost nextHost;
  EXPECT_EQ(RunClassicPlot(draw, next, nextHost, &cancel),
            PlotOutcome::kCompleted);
  EXPECT_EQ(nextHost.rowsDone, 10);

  graph3d::TDraw3D alone;
  alone.Image = draw.Image;
  RecordingHost aloneHost;
  RunClassicPlot(alone, next, aloneHost);
  EXPECT_TRUE(SamePixels(alone.Image, draw.Image));
}

TEST_F(PlotDriverTest, CancellationEndsThePlotInsideASlowEvaluation) {
  // One corner's power takes about 2^31 multiplications.
  fields.EditRov = "(1.0000000000000002+0*x)^2147483647";
  std::thread canceller([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cancel.Cancel();
  });
  EXPECT_THROW(Plot(), graph3d::EvaluationCancelled);
  canceller.join();
  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(host.repaints, 1);  // the cleared picture
  EXPECT_EQ(host.rowsDone, 0);
}

// Rows too long to prepare are walked point by point, whose evaluation
// sees the flag only inside a power; the walk still stops after the row.
TEST_F(PlotDriverTest, CancelStopsALongRowWalkedPointByPoint) {
  fields.EditRov = "x";
  fields.EditSegmX = "70000";
  fields.EditSegmY = "3";
  host.onRowDone = [this](int row) {
    if (row == 1) cancel.Cancel();
  };
  EXPECT_THROW(Plot(), graph3d::EvaluationCancelled);
  EXPECT_EQ(host.rowsDone, 1);
  EXPECT_EQ(host.cellsDone, 70000);
}

TEST(ShadeCell, FrontBackAndUnlitCells) {
  graph3d::TDraw3D draw;
  // A unit cell in the plane z = 0 with positive steps: normal +z.
  draw.Corner1 = {0, 0, 0};
  draw.Corner2 = {1, 0, 0};
  draw.Corner3 = {1, 1, 0};
  draw.Corner4 = {0, 1, 0};
  struct Case {
    graph3d::Point3 eye;
    graph3d::Point3 light;
    graph3d::RgbColor color;
  };
  const double c = 1 / std::sqrt(2.0);  // the light at 45 degrees
  auto scaled = [&](graph3d::RgbColor base) {
    return graph3d::RgbColor{static_cast<std::uint8_t>(c * base.red),
                             static_cast<std::uint8_t>(c * base.green),
                             static_cast<std::uint8_t>(c * base.blue)};
  };
  const Case cases[] = {
      {{1, 0, 5}, {2, 0, 1}, scaled(kFrontColor)},   // both above
      {{1, 0, -5}, {2, 0, -1}, scaled(kBackColor)},  // both below
      {{1, 0, 5}, {2, 0, -1}, kEdgeColor},           // light on the far side
      {{1, 0, -5}, {2, 0, 1}, kEdgeColor},
      {{1, 0, 5}, {5, 0, 0}, kEdgeColor},            // light in the plane
      {{5, 0, 0}, {2, 0, 1}, kEdgeColor},  // eye in the plane: back, light +
  };
  for (const Case& t : cases) {
    draw.Eye = t.eye;
    draw.LightPos = t.light;
    const graph3d::RgbColor color = ShadeCell(draw);
    EXPECT_EQ(color.red, t.color.red);
    EXPECT_EQ(color.green, t.color.green);
    EXPECT_EQ(color.blue, t.color.blue);
  }
  // A degenerate cell has no normal: back side, light cosine 0, black.
  draw.Corner3 = draw.Corner2;
  draw.Eye = {1, 0, 5};
  draw.LightPos = {2, 0, 1};
  EXPECT_EQ(ShadeCell(draw).green, 0);
}

}  // namespace
}  // namespace persplot::testing
