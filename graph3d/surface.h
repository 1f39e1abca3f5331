// The modern surface: the heights of the formula on a lattice over the
// domain, evaluated once and kept, with the points where it has no value.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graph3d/expr/outcome.h"
#include "graph3d/types.h"

namespace graph3d {

class RimTable;

// The lattice x_i = x1 + i (x2 - x1) / segmentsX, i = 0 ... segmentsX, and
// y_j likewise; each coordinate is computed from its index, so rounding does
// not accumulate and the last one is exactly x2 (y2).
struct Lattice {
  double x1 = 0.0;
  double x2 = 0.0;
  double y1 = 0.0;
  double y2 = 0.0;
  std::int32_t segmentsX = 1;
  std::int32_t segmentsY = 1;

  double X(std::int32_t i) const { return Coordinate(x1, x2, i, segmentsX); }
  double Y(std::int32_t j) const { return Coordinate(y1, y2, j, segmentsY); }
  std::int32_t PointsX() const { return segmentsX + 1; }
  std::int32_t PointsY() const { return segmentsY + 1; }
  std::size_t PointCount() const {
    return static_cast<std::size_t>(PointsX()) * PointsY();
  }

 private:
  static double Coordinate(double first, double last, std::int32_t index,
                           std::int32_t segments) {
    if (index == segments) return last;
    return first + index * (last - first) / segments;
  }
};

// Why a lattice point has no height: the first such point met, in the
// order of the lattice's rows from y1 and, within a row, from x1.
struct UndefinedPoints {
  std::int64_t count = 0;
  std::string firstMessage;  // a formula message or a fault's text
  bool firstIsFault = false;  // the first was a floating-point fault
  Outcome first = Outcome::kValue;  // for a language's own text of it
};

// The lowest and highest of a surface's heights.
struct HeightBounds {
  double lowest;
  double highest;
};

class Surface {
 public:
  Surface() = default;
  // Every point undefined until it is given a height.
  explicit Surface(const Lattice& lattice);
  // For a maker that sets every height (RowToSet) before any is read: the
  // heights are not filled in first, which on a large lattice costs as
  // much as a pass of its own.
  struct EveryHeightToBeSet {};
  Surface(const Lattice& lattice, EveryHeightToBeSet);

  // The lattice of this surface's points. Of a thinned surface (below),
  // the counts and the domain; its points are where PointAt says.
  const Lattice& Grid() const { return lattice_; }

  // A thinned surface keeps every step-th line of the lattice it was taken
  // from (and the last one); its cell (i, j) spans that lattice's cells
  // i * step ... and j * step ..., up to `step` of them each way. 1 for a
  // surface that is not thinned.
  std::int32_t LineStep() const { return step_; }
  // The segments of the lattice it was taken from.
  std::int32_t FineSegmentsX() const { return fineSegmentsX_; }
  std::int32_t FineSegmentsY() const { return fineSegmentsY_; }

  // NaN where the point is undefined.
  double Height(std::int32_t i, std::int32_t j) const {
    return heights_[Index(i, j)];
  }
  // The heights of lattice row j, side by side from i = 0.
  const double* RowHeights(std::int32_t j) const {
    return heights_.data() + Index(0, j);
  }
  bool Defined(std::int32_t i, std::int32_t j) const {
    return !std::isnan(Height(i, j));
  }
  Point3 PointAt(std::int32_t i, std::int32_t j) const {
    return {xs_[i], ys_[j], Height(i, j)};
  }
  void SetHeight(std::int32_t i, std::int32_t j, double height) {
    heights_[Index(i, j)] = height;
  }
  // Row j's heights, to be set all at once (NaN where undefined).
  double* RowToSet(std::int32_t j) { return heights_.data() + Index(0, j); }

  const UndefinedPoints& Undefined() const { return undefined_; }
  UndefinedPoints& Undefined() { return undefined_; }

  // The rims of its holes, found once for these heights (FindRims), so
  // that cells cut by them draw their defined parts; none where they were
  // not sought (a thinned surface has none). Shared by copies.
  const RimTable* Rims() const { return rims_.get(); }
  void KeepRims(std::shared_ptr<const RimTable> rims) { rims_ = std::move(rims); }

  // The lowest and highest defined height, the rims' points included; both
  // NaN when none is defined. One pass over the heights for both.
  HeightBounds LowestAndHighest() const;
  // LowestAndHighest, and the same of the cells' colour heights (CellHeight
  // of the cells with four defined corners; a hole's rim is a cell's too,
  // as a cut cell's colours run down or up to it), in one pass over the
  // heights.
  struct Bounds {
    HeightBounds points;
    HeightBounds cells;
  };
  Bounds PointAndCellBounds() const;
  double LowestHeight() const { return LowestAndHighest().lowest; }
  double HighestHeight() const { return LowestAndHighest().highest; }

 private:
  std::size_t Index(std::int32_t i, std::int32_t j) const {
    return static_cast<std::size_t>(j) * lattice_.PointsX() + i;
  }

  friend Surface ThinnedSurface(const Surface& surface, std::int32_t step);

  Lattice lattice_;
  std::int32_t step_ = 1;
  std::int32_t fineSegmentsX_ = 1;
  std::int32_t fineSegmentsY_ = 1;
  std::vector<double> xs_;  // the lattice's coordinates, worked out once
  std::vector<double> ys_;
  // Made without values (RowToSet sets them) where the maker says so.
  template <typename T>
  struct Unfilled : std::allocator<T> {
    template <typename U>
    struct rebind {
      using other = Unfilled<U>;
    };
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
      if constexpr (sizeof...(Args) == 0) {
        ::new (static_cast<void*>(at)) U;
      } else {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
      }
    }
  };
  std::vector<double, Unfilled<double>> heights_;
  UndefinedPoints undefined_;
  std::shared_ptr<const RimTable> rims_;
};

// The surface drawn with every step-th lattice line (step >= 1), and the
// last: what a quick picture of a fine surface needs, without evaluating
// anything. Its points are the surface's own, to the bit.
Surface ThinnedSurface(const Surface& surface, std::int32_t step);

}  // namespace graph3d
