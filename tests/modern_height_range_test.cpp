// The automatic height range: a pole's few far heights are cut off, the
// heights of a smooth surface (steep, or a tall narrow peak) all kept.
#include "graph3d/height_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "graph3d/height_extremes.h"

#include "tests/support/modern_scene.h"

namespace graph3d {
namespace {

using persplot::testing::SurfaceOf;

std::vector<double> SortedHeights(const Surface& surface) {
  std::vector<double> heights;
  const Lattice& lattice = surface.Grid();
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) {
    for (std::int32_t i = 0; i < lattice.PointsX(); ++i) {
      if (surface.Defined(i, j)) heights.push_back(surface.Height(i, j));
    }
  }
  std::sort(heights.begin(), heights.end());
  return heights;
}

TEST(HeightRangeTest, CutsPolesAndKeepsSmoothSurfaces) {
  struct Case {
    const char* formula;
    std::int32_t segments;
    bool cutLow, cutHigh;
  };
  const Case cases[] = {
      {"x^2+y^2", 30, false, false},
      {"x^2+y^2", 1000, false, false},
      {"x^2-y^2", 100, false, false},
      {"exp(x+y)", 100, false, false},  // steep, one corner far above
      {"x^9", 1000, false, false},
      // A tall narrow peak: its top is a small part of the domain, far above
      // the rest, but the lattice climbs it in steps, or (coarse) the part of
      // the lattice it lifts is too large to be a pole's.
      {"10*exp(-100*(x^2+y^2))", 30, false, false},
      {"10*exp(-100*(x^2+y^2))", 1000, false, false},
      {"1/x", 100, true, true},     // x = 0 on the lattice: a hole
      {"1/x", 1001, true, true},    // 0 between two points: a jump across
      {"tan(x*y)", 30, true, true},
      {"tan(x*y)", 1000, true, true},
      {"1/(x^2+y^2)", 100, false, true},
      {"1/(x^2+y^2)", 1001, false, true},
      {"1/(x-0.01)", 30, true, false},
      // At 30 segments 1/x stays within three bodies' widths: not far out.
      {"1/x", 30, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.formula << " " << c.segments);
    const Surface surface =
        SurfaceOf(c.formula, {-2, 2, -2, 2, c.segments, c.segments});
    const std::vector<double> heights = SortedHeights(surface);
    const HeightRange range = AutomaticHeightRange(surface);
    EXPECT_EQ(range.lowest, heights.front());
    EXPECT_EQ(range.highest, heights.back());
    EXPECT_EQ(range.cutLow, c.cutLow);
    EXPECT_EQ(range.cutHigh, c.cutHigh);
    EXPECT_EQ(range.cutLow, range.low > range.lowest);
    EXPECT_EQ(range.cutHigh, range.high < range.highest);
    // A cut keeps the body and all but a few heights, and ends at a height.
    const auto n = static_cast<double>(heights.size());
    const double bodyLow = heights[static_cast<std::size_t>(0.05 * n)];
    const double bodyHigh = heights[static_cast<std::size_t>(0.95 * n)];
    EXPECT_LE(range.low, bodyLow);
    EXPECT_GE(range.high, bodyHigh);
    const auto kept = std::count_if(heights.begin(), heights.end(), [&](double h) {
      return h >= range.low && h <= range.high;
    });
    EXPECT_GE(kept, 0.95 * n);
    EXPECT_TRUE(std::binary_search(heights.begin(), heights.end(), range.low));
    EXPECT_TRUE(std::binary_search(heights.begin(), heights.end(), range.high));
    if (c.cutHigh) {
      // Cut well short of the pole, not far beyond the body.
      EXPECT_LE(range.high - bodyHigh, 3 * (bodyHigh - bodyLow));
      EXPECT_LE(range.high, range.highest / 2);
    }
  }
}

TEST(HeightRangeTest, FlatUndefinedAndTinySurfacesAreLeftAlone) {
  const HeightRange flat = AutomaticHeightRange(SurfaceOf("5"));
  EXPECT_EQ(flat.low, 5);
  EXPECT_EQ(flat.high, 5);
  EXPECT_FALSE(flat.cutLow || flat.cutHigh);

  const HeightRange none = AutomaticHeightRange(SurfaceOf("sqrt(-1-x^2)"));
  EXPECT_TRUE(std::isnan(none.low) && std::isnan(none.high));

  // A body flat but for rounding beside a spike: no scale to cut by.
  const HeightRange spike =
      AutomaticHeightRange(SurfaceOf("10*exp(-1000*(x^2+y^2))", {-2, 2, -2, 2, 30, 30}));
  EXPECT_FALSE(spike.cutHigh);

  // Heights near the largest double: no overflow in the rule.
  const HeightRange huge = AutomaticHeightRange(
      SurfaceOf("10^307*sin(x)*17", {-2, 2, -2, 2, 40, 40}));
  EXPECT_FALSE(huge.cutLow || huge.cutHigh);
  EXPECT_EQ(huge.high, huge.highest);
}

// The passes that take heights in a few lanes at a time find what taking
// them one at a time finds: any length (lanes partly filled or empty),
// undefined heights anywhere, extremes that hold heights already.
TEST(HeightExtremesTest, LanesFindWhatOneAtATimeFinds) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> height(-5.0, 5.0);
  std::bernoulli_distribution undefined(0.2);
  for (std::int32_t count = 0; count <= 40; ++count) {
    for (const bool startEmpty : {true, false}) {
      std::vector<double> row(count + 1), next(count + 1);
      for (std::vector<double>* heights : {&row, &next}) {
        for (double& h : *heights) {
          h = undefined(random) ? std::nan("") : height(random);
        }
      }
      HeightExtremes start;
      if (!startEmpty) start = {-0.5, 0.5};

      HeightExtremes expected = start, found = start;
      for (std::int32_t i = 0; i < count; ++i) {
        if (std::isnan(row[i])) continue;
        expected.low = std::min(expected.low, row[i]);
        expected.high = std::max(expected.high, row[i]);
      }
      TakeHeights(row.data(), static_cast<std::size_t>(count), found);
      EXPECT_EQ(found.low, expected.low) << count;
      EXPECT_EQ(found.high, expected.high) << count;

      HeightExtremes expectedCells = start;
      for (std::int32_t i = 0; i < count; ++i) {
        const double h = CellHeight(row[i], row[i + 1], next[i + 1], next[i]);
        if (std::isnan(h)) continue;
        expectedCells.low = std::min(expectedCells.low, h);
        expectedCells.high = std::max(expectedCells.high, h);
      }
      // A row's points and its cells at once, the row's last point (at
      // `count`) with them.
      HeightExtremes expectedRow = expected, bothPoints = start,
                     bothCells = start;
      if (!std::isnan(row[count])) {
        expectedRow.low = std::min(expectedRow.low, row[count]);
        expectedRow.high = std::max(expectedRow.high, row[count]);
      }
      TakeRowAndCellHeights(row.data(), next.data(), count, bothPoints,
                            bothCells);
      EXPECT_EQ(bothPoints.low, expectedRow.low) << count;
      EXPECT_EQ(bothPoints.high, expectedRow.high) << count;
      EXPECT_EQ(bothCells.low, expectedCells.low) << count;
      EXPECT_EQ(bothCells.high, expectedCells.high) << count;
    }
  }
}

// A surface's bounds in one pass: its points' are LowestAndHighest, its
// cells' those of every cell with four defined corners, taken one by one.
TEST(HeightExtremesTest, PointAndCellBoundsInOnePass) {
  for (const char* formula : {"-4*exp(-x^2-y^2)", "sqrt(1-x^2-y^2)", "1/x"}) {
    SCOPED_TRACE(formula);
    const Surface surface = SurfaceOf(formula, {-1.2, 1.3, -1.2, 1.1, 23, 17});
    const Surface::Bounds bounds = surface.PointAndCellBounds();
    const HeightBounds points = surface.LowestAndHighest();
    EXPECT_EQ(bounds.points.lowest, points.lowest);
    EXPECT_EQ(bounds.points.highest, points.highest);
    double low = HUGE_VAL, high = -HUGE_VAL;
    const Lattice& lattice = surface.Grid();
    for (std::int32_t j = 0; j < lattice.segmentsY; ++j) {
      for (std::int32_t i = 0; i < lattice.segmentsX; ++i) {
        const double h =
            CellHeight(surface.Height(i, j), surface.Height(i + 1, j),
                       surface.Height(i + 1, j + 1), surface.Height(i, j + 1));
        if (std::isnan(h)) continue;
        low = std::min(low, h);
        high = std::max(high, h);
      }
    }
    EXPECT_EQ(bounds.cells.lowest, low);
    EXPECT_EQ(bounds.cells.highest, high);
  }
  const Surface empty;
  EXPECT_TRUE(std::isnan(empty.PointAndCellBounds().points.lowest));
  EXPECT_TRUE(std::isnan(empty.PointAndCellBounds().cells.highest));
}

}  // namespace
}  // namespace graph3d
