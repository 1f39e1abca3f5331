// Fitting the window to a modern picture with an axes box or a colour bar:
// the box and its labels inside the picture, the bar's strip left free.
#pragma once

#include "app/modern_fields.h"
#include "app/modern_render.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot {

// See FitWindow with a look.
graph3d::PictureWindow FitLabelledWindow(const graph3d::Surface& surface,
                                         const ModernCamera& camera,
                                         const graph3d::PictureWindow& window,
                                         PictureSize size,
                                         const ModernLook& look);

}  // namespace persplot
