// Where each block of a surface's cells can leave a mark in a picture:
// the rows its box of heights covers there. Painters that share a picture
// by bands of rows use it to split the rows evenly and to skip what does
// not reach their band, so that they share no work but what straddles one.
#pragma once

#include <cstdint>
#include <vector>

#include "graph3d/raster/row_share.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace graph3d {

class BlockBounds {
 public:
  // Cells a block has along each axis (fewer at the lattice's far ends).
  static constexpr std::int32_t kCells = 8;

  // The rows of the picture a block can reach, first ... end - 1; none
  // when first >= end (nothing of it drawn).
  struct Rows {
    std::int32_t first = 0;
    std::int32_t end = 0;
  };

  // Heights outside lowest ... highest are cut away; marks reach `margin`
  // pixels beyond the cells (edges of that width). The surface's rims
  // count with the cells they cut. Nothing is bounded yet.
  BlockBounds(const Surface& surface, const View& view, double lowest,
              double highest, std::int32_t margin);

  // Bounds the blocks of rows first ... end - 1 of blocks; painters may
  // bound rows of their own at once.
  void Bound(std::int32_t first, std::int32_t end);

  std::int32_t BlocksX() const { return blocksX_; }
  std::int32_t BlocksY() const { return blocksY_; }
  const Rows& Of(std::int32_t bi, std::int32_t bj) const {
    return rows_[static_cast<std::size_t>(bj) * blocksX_ + bi];
  }

  // Bands of rows for `count` painters, from row 0 to the picture's
  // height, each reached by about as many cells.
  std::vector<RowShare> Bands(std::int32_t count, std::int32_t height) const;

 private:
  const Surface& surface_;
  const View& view_;
  double lowest_;
  double highest_;
  std::int32_t margin_;
  std::int32_t blocksX_;
  std::int32_t blocksY_;
  std::vector<Rows> rows_;
  std::vector<std::int32_t> cells_;  // of each block
  // Of each block, the lowest and highest height of the rim points on its
  // cells: a cut cell's part reaches down or up to them. Empty without
  // rims.
  std::vector<double> rimLow_, rimHigh_;
};

}  // namespace graph3d
