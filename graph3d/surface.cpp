#include "graph3d/surface.h"

#include <algorithm>

#include "graph3d/height_extremes.h"
#include "graph3d/rim.h"

namespace graph3d {
namespace {

// The lines kept of `segments` + 1: every step-th and the last.
std::int32_t KeptSegments(std::int32_t segments, std::int32_t step) {
  return segments / step + (segments % step != 0 ? 1 : 0);
}

std::int32_t FineLine(std::int32_t line, std::int32_t step,
                      std::int32_t segments) {
  return std::min(static_cast<std::int64_t>(line) * step,
                  static_cast<std::int64_t>(segments));
}

}  // namespace

Surface::Surface(const Lattice& lattice)
    : lattice_(lattice),
      fineSegmentsX_(lattice.segmentsX),
      fineSegmentsY_(lattice.segmentsY),
      xs_(lattice.PointsX()),
      ys_(lattice.PointsY()),
      heights_(lattice.PointCount(), std::numeric_limits<double>::quiet_NaN()) {
  for (std::int32_t i = 0; i < lattice.PointsX(); ++i) xs_[i] = lattice.X(i);
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) ys_[j] = lattice.Y(j);
}

Surface::Surface(const Lattice& lattice, EveryHeightToBeSet)
    : lattice_(lattice),
      fineSegmentsX_(lattice.segmentsX),
      fineSegmentsY_(lattice.segmentsY),
      xs_(lattice.PointsX()),
      ys_(lattice.PointsY()) {
  heights_.resize(lattice.PointCount());  // no values yet
  for (std::int32_t i = 0; i < lattice.PointsX(); ++i) xs_[i] = lattice.X(i);
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) ys_[j] = lattice.Y(j);
}

Surface ThinnedSurface(const Surface& surface, std::int32_t step) {
  step = std::max<std::int32_t>(step, 1);
  const Lattice& fine = surface.Grid();
  Surface thinned;
  thinned.lattice_ = fine;
  thinned.lattice_.segmentsX = KeptSegments(fine.segmentsX, step);
  thinned.lattice_.segmentsY = KeptSegments(fine.segmentsY, step);
  thinned.step_ = surface.step_ * step;
  thinned.fineSegmentsX_ = surface.fineSegmentsX_;
  thinned.fineSegmentsY_ = surface.fineSegmentsY_;
  thinned.undefined_ = surface.undefined_;
  const std::int32_t pointsX = thinned.lattice_.PointsX();
  const std::int32_t pointsY = thinned.lattice_.PointsY();
  thinned.xs_.resize(pointsX);
  thinned.ys_.resize(pointsY);
  thinned.heights_.resize(thinned.lattice_.PointCount());
  for (std::int32_t i = 0; i < pointsX; ++i) {
    thinned.xs_[i] = surface.xs_[FineLine(i, step, fine.segmentsX)];
  }
  for (std::int32_t j = 0; j < pointsY; ++j) {
    const std::int32_t fj = FineLine(j, step, fine.segmentsY);
    thinned.ys_[j] = surface.ys_[fj];
    for (std::int32_t i = 0; i < pointsX; ++i) {
      thinned.SetHeight(i, j,
                        surface.Height(FineLine(i, step, fine.segmentsX), fj));
    }
  }
  return thinned;
}

Surface::Bounds Surface::PointAndCellBounds() const {
  HeightExtremes points, cells;
  const HeightBounds none{std::nan(""), std::nan("")};
  if (heights_.empty()) return {none, none};
  const std::int32_t segmentsX = lattice_.segmentsX;
  for (std::int32_t j = 0; j < lattice_.segmentsY; ++j) {
    TakeRowAndCellHeights(RowHeights(j), RowHeights(j + 1), segmentsX, points,
                          cells);
  }
  TakeHeights(RowHeights(lattice_.segmentsY), lattice_.PointsX(), points);
  if (rims_) {
    for (const RimPoint& rim : rims_->Points()) {
      points.Take(rim.position.z);
      cells.Take(rim.position.z);
    }
  }
  auto bounds = [](const HeightExtremes& extremes) {
    return extremes.Empty() ? HeightBounds{std::nan(""), std::nan("")}
                            : HeightBounds{extremes.low, extremes.high};
  };
  return {bounds(points), bounds(cells)};
}

HeightBounds Surface::LowestAndHighest() const {
  HeightExtremes extremes;
  TakeHeights(heights_.data(), heights_.size(), extremes);
  // A rim can reach past every lattice point (a dome's falls to 0).
  if (rims_) {
    for (const RimPoint& rim : rims_->Points()) extremes.Take(rim.position.z);
  }
  if (extremes.Empty()) return {std::nan(""), std::nan("")};
  return {extremes.low, extremes.high};
}

}  // namespace graph3d
