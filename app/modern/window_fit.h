// Fitting the picture's window to the surface: the whole surface (and with
// a look, its axes box, labels and colour bar) in the picture.
#pragma once

#include "app/intake/modern_fields.h"
#include "app/modern/look.h"
#include "app/modern/modern_aim.h"
#include "app/picture/picture_size.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot {

// The window that shows every defined point of the surface in front of the
// eye with a margin of 5 % on each side, widened along one axis so that a
// unit across is as many pixels as a unit up. The given window when no such
// point exists.
graph3d::PictureWindow FitWindow(const graph3d::Surface& surface,
                                 const ModernCamera& camera,
                                 const graph3d::PictureWindow& window,
                                 PictureSize size);

// The same for a picture with this look: with axes the box and its labels
// fit as well, and a colour bar keeps its strip at the right edge free.
// Without either it is the window above.
graph3d::PictureWindow FitWindow(const graph3d::Surface& surface,
                                 const ModernCamera& camera,
                                 const graph3d::PictureWindow& window,
                                 PictureSize size, const ModernLook& look);

// The same through the placement's box space and eye (the camera's
// versions look as the picture did before the box: data units, at the
// origin).
graph3d::PictureWindow FitWindow(const graph3d::Surface& surface,
                                 const ModernPlacement& placement,
                                 const graph3d::PictureWindow& window,
                                 PictureSize size, const ModernLook& look);

}  // namespace persplot
