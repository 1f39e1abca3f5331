// Counts the plot driver's calls into the core: the points it evaluates
// (in batches, and one at a time where a cell fails), the faces it fills
// and the edges it draws. The calls are intercepted at link time (ld
// --wrap), so the driver runs unchanged.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/classic/plot_driver.h"
#include "graph3d/draw3d.h"
#include "graph3d/expr/batch_evaluator.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/types.h"
#include "tests/support/plot_fixture.h"

namespace {

using Spot = std::pair<std::uint64_t, std::uint64_t>;  // x and y, bit for bit

Spot SpotOf(double x, double y) {
  return {std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y)};
}

struct Calls {
  std::vector<Spot> batchPoints;  // every point handed to EvaluateBatch
  int onePointEvaluations = 0;
  int faces = 0;
  std::vector<double> edgeRows;  // Corner1.y of the cell at each edge
  bool insideFace = false;  // a face's own outline is not an edge
} calls;

const graph3d::TDraw3D* plotState = nullptr;

}  // namespace

// The real functions and their wrappers, by their mangled names
// (EVALUATE_BATCH, EVALUATE_PROGRAM, FILL_TRIANGLE and DRAW_LINE come
// from tests/CMakeLists.txt, which wraps them).
#define REAL(name) REAL_(name)
#define REAL_(name) __real_##name
#define WRAP(name) WRAP_(name)
#define WRAP_(name) __wrap_##name

extern "C" {
graph3d::BatchStop REAL(EVALUATE_BATCH)(
    const graph3d::BatchProgram&, const graph3d::FormulaVariables&,
    std::span<const double>, std::span<const double>, std::span<double>,
    std::span<graph3d::Outcome>, graph3d::BatchScratch&,
    const graph3d::CancelFlag*);
graph3d::BatchStop WRAP(EVALUATE_BATCH)(
    const graph3d::BatchProgram& program, const graph3d::FormulaVariables& vars,
    std::span<const double> xs, std::span<const double> ys,
    std::span<double> values, std::span<graph3d::Outcome> outcomes,
    graph3d::BatchScratch& scratch, const graph3d::CancelFlag* cancel) {
  for (std::size_t i = 0; i < xs.size(); ++i) {
    calls.batchPoints.push_back(SpotOf(xs[i], ys[i]));
  }
  return REAL(EVALUATE_BATCH)(program, vars, xs, ys, values, outcomes, scratch,
                              cancel);
}

double REAL(EVALUATE_PROGRAM)(const graph3d::FormulaVariables&,
                              const graph3d::PostfixProgram&, std::string&,
                              const graph3d::CancelFlag*);
double WRAP(EVALUATE_PROGRAM)(const graph3d::FormulaVariables& vars,
                              const graph3d::PostfixProgram& program,
                              std::string& errorText,
                              const graph3d::CancelFlag* cancel) {
  ++calls.onePointEvaluations;
  return REAL(EVALUATE_PROGRAM)(vars, program, errorText, cancel);
}

void REAL(FILL_TRIANGLE)(graph3d::FrameBuffer&, graph3d::PixelPoint,
                         graph3d::PixelPoint, graph3d::PixelPoint,
                         std::uint8_t, std::uint8_t, std::uint8_t);
void WRAP(FILL_TRIANGLE)(graph3d::FrameBuffer& image, graph3d::PixelPoint p1,
                         graph3d::PixelPoint p2, graph3d::PixelPoint p3,
                         std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  ++calls.faces;
  calls.insideFace = true;
  REAL(FILL_TRIANGLE)(image, p1, p2, p3, r, g, b);
  calls.insideFace = false;
}

void REAL(DRAW_LINE)(graph3d::FrameBuffer&, graph3d::PixelPoint,
                     graph3d::PixelPoint, std::uint8_t, std::uint8_t,
                     std::uint8_t);
void WRAP(DRAW_LINE)(graph3d::FrameBuffer& image, graph3d::PixelPoint p1,
                     graph3d::PixelPoint p2, std::uint8_t r, std::uint8_t g,
                     std::uint8_t b) {
  if (!calls.insideFace) calls.edgeRows.push_back(plotState->Corner1.y);
  REAL(DRAW_LINE)(image, p1, p2, r, g, b);
}
}

namespace persplot::testing {
namespace {

class DriverCallsTest : public PlotTest {
 protected:
  void SetUp() override {
    calls = Calls{};
    plotState = &draw;
  }
};

// The corners the walk visits, stepped as it steps: four per cell.
std::vector<Spot> WalkedCorners(double x1, double y1, double step,
                                int segments) {
  std::vector<Spot> corners;
  double y = y1;
  for (int row = 0; row < segments; ++row) {
    double x = x1;
    for (int cell = 0; cell < segments; ++cell) {
      corners.push_back(SpotOf(x, y));
      x = x + step;
      corners.push_back(SpotOf(x, y));
      y = y + step;
      corners.push_back(SpotOf(x, y));
      x = x - step;
      corners.push_back(SpotOf(x, y));
      y = y - step;
      x = x + step;
    }
    y = y + step;
  }
  return corners;
}

TEST_F(DriverCallsTest, DefaultPlotEvaluatesEachCornerOnceAndDrawsTwoFacesPerCell) {
  EXPECT_EQ(Plot(), PlotOutcome::kCompleted);
  const std::vector<Spot> walked = WalkedCorners(-2, -2, 4.0 / 30, 30);
  ASSERT_EQ(walked.size(), 3600u);
  const std::set<Spot> corners(walked.begin(), walked.end());
  // Every corner the walk visits is evaluated, no other point, and no
  // point twice: the 3600 corners share about a thousand points (a few
  // more than 31 x 31, where stepping forth and back does not return to
  // the same bits).
  const std::set<Spot> evaluated(calls.batchPoints.begin(),
                                 calls.batchPoints.end());
  EXPECT_EQ(evaluated, corners);
  EXPECT_EQ(calls.batchPoints.size(), evaluated.size());
  EXPECT_EQ(calls.onePointEvaluations, 0);
  EXPECT_EQ(calls.faces, 1800);
  EXPECT_TRUE(calls.edgeRows.empty());
}

TEST_F(DriverCallsTest, EachCellIsAnnouncedOnceItsFacesAreDrawn) {
  int announced = 0;
  bool inStep = true;  // both faces of every announced cell, none ahead
  host.onCellDone = [&] {
    ++announced;
    inStep = inStep && calls.faces == 2 * announced;
  };
  Plot();
  EXPECT_EQ(announced, 900);
  EXPECT_TRUE(inStep);
}

TEST_F(DriverCallsTest, ShowEdgesToggledBetweenRowsActsFromTheNextRow) {
  host.onRowDone = [this](int row) { host.edges = row == 10; };
  Plot();
  // Row 11 only (0-based row 10), four edges for each of its 30 cells.
  ASSERT_EQ(calls.edgeRows.size(), 4u * 30);
  const double row10 = -2.0 + 10 * (4.0 / 30);
  for (double y : calls.edgeRows) EXPECT_NEAR(y, row10, 1e-12);
}

TEST_F(DriverCallsTest, CompileErrorEvaluatesNothing) {
  fields.EditRov = "2pi(";
  Plot();
  EXPECT_TRUE(calls.batchPoints.empty());
  EXPECT_EQ(calls.onePointEvaluations, 0);
  EXPECT_EQ(calls.faces, 0);
}

TEST_F(DriverCallsTest, FailingCellIsWalkedCornerByCornerAfterTheCellsBeforeIt) {
  // y runs from 1 down to -1 in 10 rows; ln fails at y = 0, at the third
  // corner of the first cell of row 5.
  fields.EditRov = "ln(y)";
  fields.EditBoundY1 = "1";
  fields.EditBoundY2 = "-1";
  fields.EditSegmY = "10";
  EXPECT_EQ(Plot(), PlotOutcome::kFormulaError);
  EXPECT_EQ(calls.faces, 2 * 30 * 4);  // the four rows before it
  EXPECT_EQ(calls.onePointEvaluations, 3);  // up to the failing corner
}

}  // namespace
}  // namespace persplot::testing
