// The normals smooth light takes from a surface: every lattice point's
// and every rim point's, in the box's space. They depend on the surface
// and the box's proportions only, not on where the eye is, so a caller
// that draws one surface from many views keeps them.
#pragma once

#include <vector>

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/lattice_normals.h"
#include "graph3d/surface.h"

namespace persplot {

class SurfaceNormals {
 public:
  // Makes them for `surface` in a box of `scale`, unless they are made for
  // that surface and scale already. A set `cancel` flag ends the work
  // early with graph3d::EvaluationCancelled, nothing kept. Forget them
  // before the surface they were made for goes.
  void MakeFor(const graph3d::Surface& surface, graph3d::AxisScale scale,
               const graph3d::CancelFlag* cancel = nullptr);
  void Forget() { surface_ = nullptr; }

  // At index j * PointsX() + i (graph3d::LatticeNormals).
  const std::vector<graph3d::PackedNormal>& Lattice() const { return lattice_; }
  // At the rim points' indices in the surface's rims; none without rims.
  const std::vector<graph3d::PackedNormal>& Rims() const { return rims_; }

 private:
  const graph3d::Surface* surface_ = nullptr;
  graph3d::AxisScale scale_;
  std::vector<graph3d::PackedNormal> lattice_;
  std::vector<graph3d::PackedNormal> rims_;
};

}  // namespace persplot
