#include "app/modern/surface_normals.h"

#include "graph3d/rim_normals.h"

namespace persplot {

void SurfaceNormals::MakeFor(const graph3d::Surface& surface,
                             graph3d::AxisScale scale,
                             const graph3d::CancelFlag* cancel) {
  if (surface_ == &surface && scale_.x == scale.x && scale_.y == scale.y &&
      scale_.z == scale.z) {
    return;
  }
  surface_ = nullptr;
  const graph3d::RimTable* rims = surface.Rims();
  lattice_ = graph3d::LatticeNormals(surface, scale, rims, cancel);
  rims_.clear();
  if (rims != nullptr) {
    rims_ = graph3d::RimNormals(*rims, surface, lattice_, scale);
  }
  surface_ = &surface;
  scale_ = scale;
}

}  // namespace persplot
