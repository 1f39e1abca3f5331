#include "graph3d/height_extremes.h"

#include "graph3d/for_each_cpu.h"

namespace graph3d {
namespace {

// Values taken in at once, each lane on its own: the lanes' comparisons
// do not wait for one another, and the compiler does them side by side.
constexpr int kLanes = 8;

struct Lanes {
  double low[kLanes], high[kLanes];

  explicit Lanes(const HeightExtremes& start) {
    for (int k = 0; k < kLanes; ++k) {
      low[k] = start.low;
      high[k] = start.high;
    }
  }
  void Take(const double* h) {
    for (int k = 0; k < kLanes; ++k) {
      low[k] = h[k] < low[k] ? h[k] : low[k];
      high[k] = h[k] > high[k] ? h[k] : high[k];
    }
  }
  void Into(HeightExtremes& extremes) const {
    for (int k = 0; k < kLanes; ++k) extremes.Take({low[k], high[k]});
  }
};

}  // namespace

PERSPLOT_FOR_EACH_CPU void TakeHeights(const double* heights,
                                       std::size_t count,
                                       HeightExtremes& extremes) {
  Lanes lanes(extremes);
  std::size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) lanes.Take(heights + i);
  lanes.Into(extremes);
  for (; i < count; ++i) extremes.Take(heights[i]);
}

PERSPLOT_FOR_EACH_CPU void TakeRowAndCellHeights(const double* row,
                                                 const double* next,
                                                 std::int32_t cells,
                                                 HeightExtremes& points,
                                                 HeightExtremes& cellExtremes) {
  Lanes pointLanes(points), cellLanes(cellExtremes);
  std::int32_t i = 0;
  for (; i + kLanes <= cells; i += kLanes) {
    double h[kLanes];
    for (int k = 0; k < kLanes; ++k) {
      h[k] = CellHeight(row[i + k], row[i + k + 1], next[i + k + 1],
                        next[i + k]);
    }
    pointLanes.Take(row + i);
    cellLanes.Take(h);
  }
  pointLanes.Into(points);
  cellLanes.Into(cellExtremes);
  for (; i < cells; ++i) {
    points.Take(row[i]);
    cellExtremes.Take(CellHeight(row[i], row[i + 1], next[i + 1], next[i]));
  }
  points.Take(row[cells]);
}

}  // namespace graph3d
