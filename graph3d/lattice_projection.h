// The painter's view of a surface's lattice, one row at a time: every point
// projected into the picture, and what each cell between two rows needs
// to be painted, in plain arrays that the compiler fills a few at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "graph3d/raster/row_share.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace graph3d {

// What holds for a projected lattice point.
enum PointFlags : std::uint8_t {
  kPointDefined = 1,
  kPointUsable = 2,   // defined, with finite, moderate camera coordinates
  kPointInRange = 4,  // defined, within the heights shown
  kPointInside = 8,   // usable, in front of the near plane, in the plot area
};

// What holds for a cell, from its four corners.
enum CellFlags : std::uint8_t {
  kCellDefined = 1,  // all four corners defined
  kCellReady = 2,    // all four usable and within the heights shown
  kCellInside = 4,   // all four inside
  // Left to the painter: a mark of the cell may fall where it paints.
  kCellShows = 8,
};

// Camera coordinates beyond this could overflow in the clipper's
// differences; such a point is left out like an undefined one.
inline constexpr double kLargestUsable = 1e300;

inline bool Moderate(CameraPoint p) {
  return std::fabs(p.cx) <= kLargestUsable && std::fabs(p.cy) <= kLargestUsable &&
         std::fabs(p.w) <= kLargestUsable;
}

// One lattice row, projected: point i at index i of every array. Its
// points in the eye's frame are View::ToCamera's, worked out anew where a
// cell needs cutting.
struct ProjectedRow {
  std::int32_t row = -1;
  std::int32_t first = 0, last = -1;  // the points projected
  std::vector<double> u, v;  // the picture, as View::ToPicture
  // The first column and row whose pixel centres lie at or past an inside
  // point.
  std::vector<std::int32_t> centreU, centreV;
  std::vector<std::uint8_t> flags;

  PicturePoint Picture(std::int32_t i) const { return {u[i], v[i]}; }
};

// Room to work in while a row is projected.
struct ProjectionScratch {
  std::vector<double> flags, centreU, centreV;
};

// The pixel centres within the box of a cell's corners, which are inside:
// columns left ... right - 1, rows top ... bottom - 1. The first centre at
// or past a corner rises with it, so the box's ends give them.
struct CentreBox {
  std::int32_t left, right, top, bottom;

  // A pixel centre lies within the box (RasterCanvas::MayShow).
  bool Covers() const { return left < right && top < bottom; }
  bool HoldsOne() const { return right - left == 1 && bottom - top == 1; }
};

// The box of cell i between rows `near` (corners c1, c2) and `far`.
inline CentreBox CentresOf(const ProjectedRow& near, const ProjectedRow& far,
                           std::int32_t i) {
  const std::int32_t* nu = near.centreU.data();
  const std::int32_t* fu = far.centreU.data();
  const std::int32_t* nv = near.centreV.data();
  const std::int32_t* fv = far.centreV.data();
  const auto low = [](std::int32_t a, std::int32_t b) { return a < b ? a : b; };
  const auto high = [](std::int32_t a, std::int32_t b) { return a < b ? b : a; };
  return {low(low(nu[i], nu[i + 1]), low(fu[i + 1], fu[i])),
          high(high(nu[i], nu[i + 1]), high(fu[i + 1], fu[i])),
          low(low(nv[i], nv[i + 1]), low(fv[i + 1], fv[i])),
          high(high(nv[i], nv[i + 1]), high(fv[i + 1], fv[i]))};
}

class LatticeProjection {
 public:
  // Heights below `lowest` or above `highest` are out of range.
  LatticeProjection(const Surface& surface, const View& view, double lowest,
                    double highest);

  // Points first ... last of lattice row j, to the bit what View::ToCamera
  // and View::ToPicture give; `scratch` is room to work in. Several threads
  // may project at once.
  void Project(std::int32_t j, std::int32_t first, std::int32_t last,
               ProjectedRow& row, ProjectionScratch& scratch) const;

  // The points of a row.
  std::int32_t Points() const {
    return static_cast<std::int32_t>(acrossOfX_.size());
  }

 private:
  const Surface& surface_;
  const View& view_;
  double lowest_;
  double highest_;
  // Each coordinate's share in cx, cy and w that depends on x alone,
  // worked out once per column.
  std::vector<double> acrossOfX_, upOfX_, depthOfX_;
};

// The flags of cells first ... end - 1 between lattice rows `near` (their
// corners c1, c2) and `far` (c4, c3), whose points both rows hold, cell i
// at index i; every other cell's flags 0.
void MarkCells(const ProjectedRow& near, const ProjectedRow& far,
               std::int32_t first, std::int32_t end,
               std::vector<std::uint8_t>& cells);

// Marks (kCellShows) the inside cells of first ... end - 1 that may leave
// a mark in `rows` of the picture: a pixel centre within the box of their
// corners (RasterCanvas::MayShow; with `edges`, any box), and a row of that
// box, `reach` rows more each way, in `rows`.
void MarkShowingCells(const ProjectedRow& near, const ProjectedRow& far,
                      std::int32_t first, std::int32_t end, bool edges,
                      std::int32_t reach, const RowShare& rows,
                      std::vector<std::uint8_t>& cells);

}  // namespace graph3d
