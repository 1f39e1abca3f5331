// The normals smooth light takes from a surface: every lattice point's
// and every rim point's, in the box's space. They depend on the surface
// and the box's proportions only, not on where the eye is, so a caller
// that draws one surface from many views keeps them.
#pragma once

#include <optional>
#include <vector>

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/lattice_normals.h"
#include "graph3d/smooth_cells.h"
#include "graph3d/surface.h"

namespace persplot {

class SurfaceNormals {
 public:
  // Ready for a picture of `surface` in a box of `scale`. The first
  // picture of a surface in a box takes the normals as its cells ask for
  // them: on a fine lattice few cells show, and their normals cost a
  // fraction of all. From the second on, all are made, once, and kept
  // (and always where the surface has rims, whose normals take the
  // lattice's). A set `cancel` flag ends the work early with
  // graph3d::EvaluationCancelled, nothing kept. Forget them before the
  // surface they were made for goes.
  void MakeFor(const graph3d::Surface& surface, graph3d::AxisScale scale,
               const graph3d::CancelFlag* cancel = nullptr);
  void Forget() {
    surface_ = nullptr;
    made_ = false;
    maker_.reset();
  }

  // Where the painter takes them from.
  void LendTo(graph3d::SmoothCells& cells) const;

 private:
  const graph3d::Surface* surface_ = nullptr;
  graph3d::AxisScale scale_;
  bool made_ = false;  // else taken as asked for, from maker_
  std::optional<graph3d::LatticeNormalMaker> maker_;
  // At index j * PointsX() + i (graph3d::LatticeNormals).
  std::vector<graph3d::PackedNormal> lattice_;
  // At the rim points' indices in the surface's rims; none without rims.
  std::vector<graph3d::PackedNormal> rims_;
};

}  // namespace persplot
