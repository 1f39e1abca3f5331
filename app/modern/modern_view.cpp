/*
 * Builds views from a camera or a placement, and measures where a surface falls in one.
 */
#include "app/modern/modern_view.h"

namespace persplot {

graph3d::View MakeView(const ModernCamera& camera,
                       const graph3d::PictureWindow& window, PictureSize size) {
  return graph3d::View(camera.alpha, camera.beta, camera.distance, window,
                       size.width, size.height);
}

// Space and eye come ready from the placement. Width and height are scaled separately, so the
// window fills the picture even when their proportions differ.
graph3d::View MakeView(const ModernPlacement& placement,
                       const graph3d::PictureWindow& window, PictureSize size) {
  return graph3d::View(
      placement.space, placement.eye,
      graph3d::PictureMapping::Stretched(window, size.width, size.height),
      size.width, size.height);
}

graph3d::PlaneExtent DefinedPointsExtent(const graph3d::Surface& surface,
                                         const graph3d::View& view) {
  graph3d::PlaneExtent extent;
  const graph3d::Lattice& lattice = surface.Grid();
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) {
    for (std::int32_t i = 0; i < lattice.PointsX(); ++i) {
      // Undefined points are skipped; if none is defined, the extent is returned as it was
      // constructed.
      if (surface.Defined(i, j)) extent.Add(view, surface.PointAt(i, j));
    }
  }
  return extent;
}

}  // namespace persplot
