/*
 * Lays out a row's corner points, then evaluates and projects them in growing batches, so that its
 * first cells can be drawn before the whole row is done. Layout fills points_ and lists in added_
 * those still without a value; points copied from below_ bring their results along. EvaluateMore
 * works through added_ in order and raises readyCells_. Advance hands points_ over to below_, so
 * it belongs after the row's last batch and before the next Layout.
 */
#include "app/classic/grid_row.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "graph3d/draw3d.h"
#include "graph3d/draw3d_face.h"

namespace persplot {
namespace {

// Evaluation and projection are pure functions of the exact coordinates, so
// a corner may take the point of any corner with the same bits.
bool SameSpot(double x, double y, const RowPoint& point) {
  // Comparing bits keeps 0.0 and -0.0 apart; == would merge them, though a formula such as 1/x
  // does not.
  return std::bit_cast<std::uint64_t>(x) ==
             std::bit_cast<std::uint64_t>(point.point.x) &&
         std::bit_cast<std::uint64_t>(y) ==
             std::bit_cast<std::uint64_t>(point.point.y);
}

}  // namespace

GridRow::GridRow(const graph3d::PostfixProgram& program) : program_(program) {}

int GridRow::AddPoint(double x, double y) {
  RowPoint point;
  point.point = {x, y, 0.0};
  points_.push_back(point);
  const int index = static_cast<int>(points_.size()) - 1;
  added_.push_back(index);
  return index;
}

int GridRow::CopyBelow(int belowPoint) {
  points_.push_back(below_[belowPoint]);
  return static_cast<int>(points_.size()) - 1;
}

void GridRow::Layout(double x, double y, double stepX, double stepY,
                     std::int32_t cells) {
  const auto count = static_cast<std::size_t>(cells);
  points_.clear();
  added_.clear();
  corners_.resize(4 * count);
  lastPointOfCell_.resize(count);
  evaluated_ = 0;
  readyCells_ = 0;
  nextBatch_ = 1;
  // Cells are matched with those below by index, so a row of another length shares nothing.
  const bool hasBelow = belowCorner3_.size() == count;
  double varX = x;
  double varY = y;
  for (std::size_t cell = 0; cell < count; ++cell) {
    int* const corner = &corners_[4 * cell];
    const int* const left = cell > 0 ? corner - 4 : nullptr;

    // Corner1, then the steps between the corners, as the walk makes them.
    if (left != nullptr && SameSpot(varX, varY, points_[left[1]])) {
      corner[0] = left[1];
    } else if (hasBelow &&
               SameSpot(varX, varY, below_[belowCorner4_[cell]])) {
      corner[0] = CopyBelow(belowCorner4_[cell]);
    } else {
      corner[0] = AddPoint(varX, varY);
    }
    varX = varX + stepX;
    if (hasBelow && SameSpot(varX, varY, below_[belowCorner3_[cell]])) {
      corner[1] = CopyBelow(belowCorner3_[cell]);
    } else {
      corner[1] = AddPoint(varX, varY);
    }
    varY = varY + stepY;
    corner[2] = AddPoint(varX, varY);
    varX = varX - stepX;
    // Adding stepX and taking it off again can miss the start by a rounding, so sharing is tested,
    // not assumed.
    if (left != nullptr && SameSpot(varX, varY, points_[left[2]])) {
      corner[3] = left[2];
    } else {
      corner[3] = AddPoint(varX, varY);
    }
    varY = varY - stepY;
    varX = varX + stepX;
    // In a first row of two cells whose steps round back exactly, the first adds points 0 to 3 and
    // the second 4 and 5, reusing 1 and 2; the entries become 3 and 5.
    lastPointOfCell_[cell] = added_.size() - 1;  // Corner3 is always added
  }
  endX_ = varX;
  endY_ = varY;
}

void GridRow::EvaluateMore(const graph3d::TDraw3D& draw,
                           const graph3d::CancelFlag* cancel) {
  const std::size_t first = evaluated_;
  const std::size_t count = std::min(nextBatch_, added_.size() - first);
  nextBatch_ *= 2;
  xs_.resize(count);
  ys_.resize(count);
  zs_.resize(count);
  outcomes_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const graph3d::Point3& p = points_[added_[first + i]].point;
    xs_[i] = p.x;
    ys_[i] = p.y;
  }
  graph3d::EvaluateBatch(program_, draw, xs_, ys_, zs_, outcomes_, scratch_,
                         cancel);
  for (std::size_t i = 0; i < count; ++i) {
    RowPoint& point = points_[added_[first + i]];
    point.outcome = outcomes_[i];
    // Without a value, z stays 0 and projected stays false.
    if (point.outcome != graph3d::Outcome::kValue) continue;
    point.point.z = zs_[i];
    point.projected = graph3d::ProjectToPixel(draw, point.point, point.pixel);
  }
  evaluated_ = first + count;
  // One batch can complete several cells: with last positions 3 and 5, batches of 1, 2 and 3
  // points ready none, none, then both.
  while (readyCells_ < static_cast<std::int32_t>(lastPointOfCell_.size()) &&
         lastPointOfCell_[readyCells_] < evaluated_) {
    ++readyCells_;
  }
}

void GridRow::Advance() {
  // The corner indices saved next point into the array that is now below_.
  below_.swap(points_);
  const std::size_t cells = corners_.size() / 4;
  belowCorner3_.resize(cells);
  belowCorner4_.resize(cells);
  for (std::size_t cell = 0; cell < cells; ++cell) {
    belowCorner3_[cell] = corners_[4 * cell + 2];
    belowCorner4_[cell] = corners_[4 * cell + 3];
  }
}

}  // namespace persplot
