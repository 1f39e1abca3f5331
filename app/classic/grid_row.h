// One row of the grid walk, prepared before its cells are drawn: the cells'
// corners where the walk's own stepping puts them, and the surface point
// above each distinct corner evaluated (in batches) and projected once.
#pragma once

#include <cstdint>
#include <vector>

#include "graph3d/expr/batch_evaluator.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/outcome.h"
#include "graph3d/types.h"

namespace graph3d {
class TDraw3D;
}

namespace persplot {

// A surface point above one or more corners of the row.
struct RowPoint {
  graph3d::Point3 point;  // z means something only when outcome is kValue
  graph3d::Outcome outcome = graph3d::Outcome::kValue;
  bool projected = false;  // pixel found without a fault
  graph3d::PixelPoint pixel;
};

class GridRow {
 public:
  explicit GridRow(const graph3d::PostfixProgram& program);

  // The row of `cells` cells whose walk starts at (x, y), stepped exactly
  // as the walk steps VarX and VarY. Corners that coincide, bit for bit,
  // with a corner laid out before (the cell to the left, or the row below,
  // which are the ones that usually do) share its point.
  void Layout(double x, double y, double stepX, double stepY,
              std::int32_t cells);

  // Evaluates the next batch of the points this row added, at their x and
  // y with the other variables from `draw`, and projects those that have a
  // value. The batches double in size from one point on, so that a slow
  // formula still lets the first cells be drawn soon, and a quick one
  // costs a handful of batches a row.
  void EvaluateMore(const graph3d::TDraw3D& draw,
                    const graph3d::CancelFlag* cancel);
  // How many cells, from the row's first on, have every corner evaluated.
  std::int32_t ReadyCells() const { return readyCells_; }

  // Corner k (0..3 for Corner1..Corner4) of a cell.
  const RowPoint& Corner(std::int32_t cell, int k) const {
    return points_[corners_[4 * static_cast<std::size_t>(cell) + k]];
  }
  // VarX and VarY after the walk's last cell of the row.
  double EndX() const { return endX_; }
  double EndY() const { return endY_; }

  // This row becomes the one below the next.
  void Advance();

 private:
  int AddPoint(double x, double y);
  int CopyBelow(int belowPoint);

  graph3d::BatchProgram program_;
  graph3d::BatchScratch scratch_;

  std::vector<RowPoint> points_;
  std::vector<int> corners_;  // four point indices per cell
  std::vector<int> added_;    // points of this row not taken from below
  // Per cell, the position in added_ of its last point.
  std::vector<std::size_t> lastPointOfCell_;
  std::size_t evaluated_ = 0;  // points of added_ evaluated so far
  std::int32_t readyCells_ = 0;
  std::size_t nextBatch_ = 1;
  double endX_ = 0.0;
  double endY_ = 0.0;

  // The row below: its points, and per cell its top corners' points.
  std::vector<RowPoint> below_;
  std::vector<int> belowCorner3_;
  std::vector<int> belowCorner4_;

  // The batch's arrays, kept to be reused.
  std::vector<double> xs_, ys_, zs_;
  std::vector<graph3d::Outcome> outcomes_;
};

}  // namespace persplot
