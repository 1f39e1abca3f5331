// Contour lines: where the surface crosses given heights, by marching
// squares on its lattice, kept cell by cell so that a painter can draw a
// cell's lines right after its faces, hidden where nearer cells hide them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graph3d/surface.h"
#include "graph3d/types.h"

namespace graph3d {

// A piece of a contour line within one cell, at the height of its level.
struct ContourSegment {
  Point3 from;
  Point3 to;
  std::int32_t level = 0;  // its index in the levels traced
};

class ContourLines {
 public:
  ContourLines() = default;
  ContourLines(std::int32_t segmentsX, std::int32_t segmentsY,
               std::vector<std::uint32_t> cellStarts,
               std::vector<ContourSegment> segments)
      : segmentsX_(segmentsX),
        segmentsY_(segmentsY),
        cellStarts_(std::move(cellStarts)),
        segments_(std::move(segments)) {}

  // The pieces within cell (i, j); none for a cell not on the lattice
  // traced.
  std::span<const ContourSegment> InCell(std::int32_t i, std::int32_t j) const {
    if (cellStarts_.empty() || i < 0 || j < 0 || i >= segmentsX_ ||
        j >= segmentsY_) {
      return {};
    }
    const std::size_t cell = static_cast<std::size_t>(j) * segmentsX_ + i;
    return std::span<const ContourSegment>(segments_)
        .subspan(cellStarts_[cell], cellStarts_[cell + 1] - cellStarts_[cell]);
  }
  // All pieces, cell by cell in the lattice's order.
  const std::vector<ContourSegment>& Segments() const { return segments_; }

 private:
  std::int32_t segmentsX_ = 0;
  std::int32_t segmentsY_ = 0;
  std::vector<std::uint32_t> cellStarts_;  // one more than there are cells
  std::vector<ContourSegment> segments_;
};

// At most `count` round numbers strictly between low and high, evenly
// spaced by 1, 2 or 5 times a power of ten (as many as such a step gives:
// 10 over 0 ... 1 gives 0.1 ... 0.9, 5 over -4 ... 0 gives -3, -2, -1);
// none where the range has no width or is not finite.
std::vector<double> ContourLevels(double low, double high, int count);

// The contour lines of the surface at each level. A lattice point counts
// as above a level where its height is at least the level; where a cell's
// edge has one end above and one below, the line crosses it where the
// edge's heights, taken linearly, reach the level (worked out from the
// edge's lower-index end, so that both cells sharing it agree to the bit).
// A cell with two opposite corners above and two below is decided by its
// centre, the mean of its corners: at or above the level, the line keeps
// the corners above joined through the centre. Cells with an undefined
// corner have none; pieces of no length are left out.
ContourLines TraceContours(const Surface& surface,
                           std::span<const double> levels);

// The pieces with every height set to `z`: the lines projected on a plane,
// the box's floor.
std::vector<ContourSegment> AtHeight(std::span<const ContourSegment> segments,
                                     double z);

}  // namespace graph3d
