// The lattice normals a painter's cells ask for, a row of cells at a time:
// read where the lattice's are kept, otherwise worked out for the two rows
// of points the cells stand on, each row when its first cell asks, and
// kept while they are painted. The painter's own; each painting thread has
// one.
#pragma once

#include <cstdint>
#include <vector>

#include "graph3d/lattice_normals.h"
#include "graph3d/smooth_cells.h"

namespace graph3d {

class CellNormals {
 public:
  CellNormals(const SmoothCells& cells, std::int32_t pointsX)
      : kept_(cells.normals), maker_(cells.normalMaker), pointsX_(pointsX) {
    if (kept_ != nullptr) return;
    for (Row& row : rows_) row.normals.resize(static_cast<std::size_t>(pointsX));
  }

  // The cells of row j are painted next, with their corners in columns
  // first ... last: all that At is asked for until the next call.
  void StandOn(std::int32_t j, std::int32_t first, std::int32_t last) {
    if (kept_ != nullptr) return;
    auto holds = [&](const Row& row, std::int32_t needed) {
      return row.j == needed && row.first <= first && last <= row.last;
    };
    for (const std::int32_t needed : {j, j + 1}) {
      if (holds(rows_[0], needed) || holds(rows_[1], needed)) continue;
      Row& free = holds(rows_[0], j) || holds(rows_[0], j + 1) ? rows_[1]
                                                                : rows_[0];
      free.j = needed;
      free.first = first;
      free.last = last;
      free.made = false;
    }
  }

  // Point (i, j)'s, of the rows stood on.
  PackedNormal At(std::int32_t i, std::int32_t j) {
    if (kept_ != nullptr) {
      return (*kept_)[static_cast<std::size_t>(j) * pointsX_ + i];
    }
    Row& row = rows_[0].j == j ? rows_[0] : rows_[1];
    if (!row.made) {
      maker_->Row(row.j, row.first, row.last, row.normals.data(), special_);
      row.made = true;
    }
    return row.normals[i];
  }

  // Of every lattice point, when kept; null when worked out here.
  const std::vector<PackedNormal>* Kept() const { return kept_; }

 private:
  struct Row {
    std::int32_t j = -1;
    std::int32_t first = 0, last = -1;  // the points it holds
    bool made = false;
    std::vector<PackedNormal> normals;
  };

  const std::vector<PackedNormal>* kept_;
  const LatticeNormalMaker* maker_;
  std::int32_t pointsX_;
  Row rows_[2];
  std::vector<std::uint8_t> special_;  // room for the maker to work in
};

}  // namespace graph3d
