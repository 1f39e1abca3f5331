/*
 * Normals are reused across pictures as long as the surface's address and the scale stay the same.
 * Without rims, the first MakeFor only sets up a maker, the second builds the full tables and
 * later ones return at once. LendTo then points the painter at whichever is ready.
 */
#include "app/modern/surface_normals.h"

#include "graph3d/rim_normals.h"

namespace persplot {

void SurfaceNormals::MakeFor(const graph3d::Surface& surface,
                             graph3d::AxisScale scale,
                             const graph3d::CancelFlag* cancel) {
  const bool same = surface_ == &surface && scale_.x == scale.x &&
                    scale_.y == scale.y && scale_.z == scale.z;
  if (same && made_) return;
  const graph3d::RimTable* rims = surface.Rims();
  if (!same && rims == nullptr) {
    Forget();
    maker_.emplace(surface, scale);
    surface_ = &surface;
    scale_ = scale;
    return;
  }
  // Clearing the state first means that a cancelled build leaves no half-made tables marked as
  // ready.
  Forget();
  lattice_ = graph3d::LatticeNormals(surface, scale, rims, cancel);
  rims_.clear();
  if (rims != nullptr) {
    rims_ = graph3d::RimNormals(*rims, surface, lattice_, scale);
  }
  surface_ = &surface;
  scale_ = scale;
  made_ = true;
}

void SurfaceNormals::LendTo(graph3d::SmoothCells& cells) const {
  cells.normals = made_ ? &lattice_ : nullptr;
  cells.normalMaker = made_ || !maker_ ? nullptr : &*maker_;
  cells.rimNormals = made_ && surface_->Rims() != nullptr ? &rims_ : nullptr;
}

}  // namespace persplot
