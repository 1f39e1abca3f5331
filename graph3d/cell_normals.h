// The lattice normals a painter's cells ask for, a row of cells at a time:
// read where the lattice's are kept, otherwise worked out as they are first
// asked for and kept while the cells of the two rows of points they stand
// on are painted. The painter's own; each painting thread has one.
#pragma once

#include <algorithm>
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
    for (Row& row : rows_) {
      row.normals.resize(static_cast<std::size_t>(pointsX));
      row.made.resize(static_cast<std::size_t>(pointsX));
    }
  }

  // Cells of row j are painted next: their corners lie on rows j and
  // j + 1, all that At is asked for until the next call.
  void StandOn(std::int32_t j) {
    if (kept_ != nullptr) return;
    for (const std::int32_t needed : {j, j + 1}) {
      if (rows_[0].j == needed || rows_[1].j == needed) continue;
      Row& free = rows_[0].j != j && rows_[0].j != j + 1 ? rows_[0] : rows_[1];
      free.j = needed;
      std::fill(free.made.begin(), free.made.end(), 0);
    }
  }

  // Point (i, j)'s, of the rows stood on.
  PackedNormal At(std::int32_t i, std::int32_t j) {
    if (kept_ != nullptr) {
      return (*kept_)[static_cast<std::size_t>(j) * pointsX_ + i];
    }
    Row& row = rows_[0].j == j ? rows_[0] : rows_[1];
    if (!row.made[i]) {
      row.normals[i] = maker_->At(i, j);
      row.made[i] = 1;
    }
    return row.normals[i];
  }

  // Of every lattice point, when kept; null when worked out as asked for.
  const std::vector<PackedNormal>* Kept() const { return kept_; }

 private:
  struct Row {
    std::int32_t j = -1;
    std::vector<PackedNormal> normals;
    std::vector<std::uint8_t> made;
  };

  const std::vector<PackedNormal>* kept_;
  const LatticeNormalMaker* maker_;
  std::int32_t pointsX_;
  Row rows_[2];
};

}  // namespace graph3d
