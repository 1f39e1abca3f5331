// The lowest and highest of a lattice's heights, and of its cells' colour
// heights: passes over a million values for every picture, done a few
// values at a time.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace graph3d {

// Empty (low > high) until a defined height is taken in.
struct HeightExtremes {
  double low = HUGE_VAL;
  double high = -HUGE_VAL;

  // NaN (an undefined height) compares false either way and is passed
  // over, with no branch.
  void Take(double h) {
    low = h < low ? h : low;
    high = h > high ? h : high;
  }
  void Take(const HeightExtremes& other) {
    low = other.low < low ? other.low : low;
    high = other.high > high ? other.high : high;
  }
  bool Empty() const { return !(low <= high); }
};

// The height a cell stands at for its colour: the mean of its corners'.
inline double CellHeight(double h1, double h2, double h3, double h4) {
  // Quarters first, so that heights near the largest double stay finite.
  return 0.25 * h1 + 0.25 * h2 + 0.25 * h3 + 0.25 * h4;
}

// Takes in heights[0] ... heights[count - 1].
void TakeHeights(const double* heights, std::size_t count,
                 HeightExtremes& extremes);

// Takes in the heights row[0] ... row[cells] into `points`, and the
// CellHeight of cells 0 ... cells - 1 between two rows of heights into
// `cellExtremes`, reading the rows once: cell i has corners row[i],
// row[i + 1], next[i + 1], next[i]. A cell with an undefined corner is
// passed over.
void TakeRowAndCellHeights(const double* row, const double* next,
                           std::int32_t cells, HeightExtremes& points,
                           HeightExtremes& cellExtremes);

}  // namespace graph3d
