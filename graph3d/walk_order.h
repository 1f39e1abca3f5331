// The order in which the modern painter walks a surface's cells, so that
// none is painted over one nearer to the eye.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace graph3d {

// The lattice is walked toward the point under the eye (in orthographic
// projection, toward the side the eye looks from) from each side; within a
// cell the triangle farther from that point goes first. Reckoned in the
// units of the lattice the surface was evaluated on: a thinned surface's
// cell spans `step` of its cells each way, the last ones fewer.
class WalkOrder {
 public:
  WalkOrder(const Surface& surface, const View& view);

  // Rows of cells (j), far to near.
  const std::vector<std::int32_t>& Rows() const { return rows_; }

  // Calls visit(i) for the cells from ... end - 1 of a row, far to near:
  // from each end toward the centre cell, the centre last.
  template <typename Visit>
  void ForEachColumn(std::int32_t from, std::int32_t end, Visit&& visit) const {
    for (std::int32_t i = from; i < end && i < centreColumn_; ++i) visit(i);
    for (std::int32_t i = end - 1; i >= from && i > centreColumn_; --i) visit(i);
    if (from <= centreColumn_ && centreColumn_ < end) visit(centreColumn_);
  }

  // As ForEachColumn, but only for the cells `listed` (count of them,
  // ascending): the rest of the row left out.
  template <typename Visit>
  void ForEachListedColumn(const std::int32_t* listed, std::size_t count,
                           Visit&& visit) const {
    const std::int32_t* end = listed + count;
    const std::int32_t* centre = listed;
    while (centre != end && *centre < centreColumn_) visit(*centre++);
    const std::int32_t* after =
        centre != end && *centre == centreColumn_ ? centre + 1 : centre;
    for (const std::int32_t* at = end; at != after;) visit(*--at);
    if (after != centre) visit(centreColumn_);
  }

  // Whether the point under the eye lies on c2's side of the diagonal
  // c1-c3 of cell (i, j): that triangle is then the nearer one.
  bool FootOnC2Side(std::int32_t i, std::int32_t j) const {
    const double across = FineCells(i, fineX_);
    const double along = FineCells(j, fineY_);
    if (atInfinity_) return across * footJ_ - along * footI_ < 0.0;
    const double i0 = static_cast<double>(static_cast<std::int64_t>(i) * step_);
    const double j0 = static_cast<double>(static_cast<std::int64_t>(j) * step_);
    return across * (footJ_ - j0) - along * (footI_ - i0) < 0.0;
  }

 private:
  std::int32_t Centre(double foot, std::int32_t fineSegments) const;
  std::int32_t FineCells(std::int32_t cell, std::int32_t fineSegments) const {
    const std::int64_t first = static_cast<std::int64_t>(cell) * step_;
    return static_cast<std::int32_t>(
        fineSegments - first < step_ ? fineSegments - first : step_);
  }

  std::int32_t step_;
  std::int32_t fineX_;
  std::int32_t fineY_;
  bool atInfinity_;
  // The point under the eye in lattice units (i along x, j along y), or in
  // orthographic projection the direction toward it.
  double footI_ = 0.0;
  double footJ_ = 0.0;
  std::int32_t centreColumn_ = 0;
  std::vector<std::int32_t> rows_;
};

}  // namespace graph3d
