#include "graph3d/block_bounds.h"

#include <algorithm>
#include <cmath>

#include "graph3d/for_each_cpu.h"
#include "graph3d/rim.h"

namespace graph3d {
namespace {

std::int32_t Blocks(std::int32_t cells) {
  return (cells + BlockBounds::kCells - 1) / BlockBounds::kCells;
}

// The row of a picture position, or the nearest end, without overflow.
std::int32_t RowOf(double v, std::int32_t height) {
  const double row = std::floor(v);
  if (!(row > 0.0)) return 0;
  return row >= height ? height : static_cast<std::int32_t>(row);
}

// Each column's lowest and highest so far, with a row of heights taken in
// (NaN, an undefined height, changes neither).
PERSPLOT_FOR_EACH_CPU void TakeColumns(const double* __restrict heights,
                                       std::int32_t points,
                                       double* __restrict low,
                                       double* __restrict high) {
  for (std::int32_t i = 0; i < points; ++i) {
    const double z = heights[i];
    low[i] = z < low[i] ? z : low[i];
    high[i] = z > high[i] ? z : high[i];
  }
}

}  // namespace

BlockBounds::BlockBounds(const Surface& surface, const View& view,
                         double lowest, double highest, std::int32_t margin)
    : surface_(surface),
      view_(view),
      lowest_(lowest),
      highest_(highest),
      margin_(margin),
      blocksX_(Blocks(surface.Grid().segmentsX)),
      blocksY_(Blocks(surface.Grid().segmentsY)),
      rows_(static_cast<std::size_t>(blocksX_) * blocksY_),
      cells_(rows_.size(), 0) {
  const RimTable* rims = surface.Rims();
  if (rims == nullptr) return;
  rimLow_.assign(rows_.size(), HUGE_VAL);
  rimHigh_.assign(rows_.size(), -HUGE_VAL);
  const Lattice& lattice = surface.Grid();
  auto take = [&](std::int32_t i, std::int32_t j, double z) {
    if (i < 0 || j < 0 || i >= lattice.segmentsX || j >= lattice.segmentsY) {
      return;
    }
    const std::size_t b =
        static_cast<std::size_t>(j / kCells) * blocksX_ + i / kCells;
    rimLow_[b] = std::min(rimLow_[b], z);
    rimHigh_[b] = std::max(rimHigh_[b], z);
  };
  for (const RimPoint& rim : rims->Points()) {
    const double z = rim.position.z;
    // The cells it lies on: its own, and across the edge it lies on.
    take(rim.i, rim.j, z);
    if (rim.inside || rim.edge == LatticeEdge::kDiagonal) continue;
    if (rim.edge == LatticeEdge::kAlongX) {
      take(rim.i, rim.j - 1, z);
    } else {
      take(rim.i - 1, rim.j, z);
    }
  }
}

void BlockBounds::Bound(std::int32_t first, std::int32_t end) {
  const Lattice& lattice = surface_.Grid();
  const std::int32_t height = view_.Height();
  const std::int32_t pointsX = lattice.PointsX();
  std::vector<double> low(blocksX_), high(blocksX_);
  std::vector<double> columnLow(pointsX), columnHigh(pointsX);
  for (std::int32_t bj = first; bj < end; ++bj) {
    const std::int32_t j0 = bj * kCells;
    const std::int32_t j1 = std::min(j0 + kCells, lattice.segmentsY);
    // The block's lowest and highest defined height; the points on its
    // edges belong to it and to its neighbours. Down each column of the
    // row of blocks first, all columns at once, then along each block.
    std::fill(columnLow.begin(), columnLow.end(), HUGE_VAL);
    std::fill(columnHigh.begin(), columnHigh.end(), -HUGE_VAL);
    for (std::int32_t j = j0; j <= j1; ++j) {
      TakeColumns(surface_.RowHeights(j), pointsX, columnLow.data(),
                  columnHigh.data());
    }
    for (std::int32_t bi = 0; bi < blocksX_; ++bi) {
      const std::int32_t i0 = bi * kCells;
      const std::int32_t i1 = std::min(i0 + kCells, lattice.segmentsX);
      double l = HUGE_VAL, h = -HUGE_VAL;
      for (std::int32_t i = i0; i <= i1; ++i) {
        l = columnLow[i] < l ? columnLow[i] : l;
        h = columnHigh[i] > h ? columnHigh[i] : h;
      }
      low[bi] = l;
      high[bi] = h;
    }
    for (std::int32_t bi = 0; bi < blocksX_; ++bi) {
      const std::size_t b = static_cast<std::size_t>(bj) * blocksX_ + bi;
      const std::int32_t i0 = bi * kCells;
      const std::int32_t i1 = std::min(i0 + kCells, lattice.segmentsX);
      const double blockLow = rimLow_.empty() ? low[bi] : std::min(low[bi], rimLow_[b]);
      const double blockHigh =
          rimHigh_.empty() ? high[bi] : std::max(high[bi], rimHigh_[b]);
      const double zLow = std::max(blockLow, lowest_);
      const double zHigh = std::min(blockHigh, highest_);
      if (!(zLow <= zHigh)) continue;  // nothing defined, or all cut away
      cells_[b] = (i1 - i0) * (j1 - j0);
      // The box's corners bound its picture, if all lie before the eye.
      double top = HUGE_VAL, bottom = -HUGE_VAL;
      bool bounded = true;
      for (int k = 0; k < 8 && bounded; ++k) {
        const Point3 corner = surface_.PointAt(k & 1 ? i1 : i0, k & 2 ? j1 : j0);
        const CameraPoint c =
            view_.ToCamera({corner.x, corner.y, k & 4 ? zHigh : zLow});
        const double v = view_.ToPicture(c).v;
        bounded = c.w >= view_.NearDepth() && std::isfinite(v);
        top = std::min(top, v);
        bottom = std::max(bottom, v);
      }
      rows_[b] = bounded ? Rows{std::max(RowOf(top, height) - margin_, 0),
                                std::min(RowOf(bottom, height) + margin_ + 1, height)}
                         : Rows{0, height};
    }
  }
}

std::vector<RowShare> BlockBounds::Bands(std::int32_t count,
                                         std::int32_t height) const {
  // Each block's cells at the middle of its rows.
  std::vector<double> weight(static_cast<std::size_t>(std::max(height, 1)), 0.0);
  double total = 0.0;
  for (std::size_t b = 0; b < rows_.size(); ++b) {
    if (cells_[b] == 0 || rows_[b].first >= rows_[b].end) continue;
    const std::int32_t middle = rows_[b].first + (rows_[b].end - rows_[b].first) / 2;
    weight[std::min(middle, height - 1)] += cells_[b];
    total += cells_[b];
  }
  std::vector<RowShare> bands(count);
  double sum = 0.0;
  std::int32_t band = 0;
  bands[0].first = 0;
  for (std::int32_t y = 0; y < height && band + 1 < count; ++y) {
    sum += weight[y];
    if (sum >= total * (band + 1) / count) {
      bands[band].end = y + 1;
      bands[++band].first = y + 1;
    }
  }
  for (std::int32_t k = band + 1; k < count; ++k) bands[k].first = height;
  for (std::int32_t k = band; k < count; ++k) bands[k].end = height;
  return bands;
}

}  // namespace graph3d
