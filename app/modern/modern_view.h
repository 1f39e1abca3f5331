// The modern picture's view: the camera onto a window of the picture plane
// at a picture's size, and where a surface falls in it.
#pragma once

#include "app/intake/modern_fields.h"
#include "app/modern/modern_aim.h"
#include "app/picture/picture_size.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot {

// The view of the camera onto the window, for a picture of the given size.
graph3d::View MakeView(const ModernCamera& camera,
                       const graph3d::PictureWindow& window, PictureSize size);

// The view of the placement's eye onto the window, stretched over a
// picture of the given size.
graph3d::View MakeView(const ModernPlacement& placement,
                       const graph3d::PictureWindow& window, PictureSize size);

// Where the surface's defined points lie in the view's picture plane.
graph3d::PlaneExtent DefinedPointsExtent(const graph3d::Surface& surface,
                                         const graph3d::View& view);

}  // namespace persplot
