// Fitting the window to a modern picture with an axes box or a colour bar:
// the box and its labels inside the picture, the bar's strip left free.
#pragma once

#include <optional>

#include "app/intake/modern_fields.h"
#include "app/modern/look.h"
#include "app/modern/modern_aim.h"
#include "app/picture/picture_size.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot {

// See FitWindow with a look. Nothing when the picture is too small for
// even the surface and the box clear of the colour bar.
std::optional<graph3d::PictureWindow> FitLabelledWindow(
    const graph3d::Surface& surface, const ModernPlacement& placement,
    const graph3d::PictureWindow& window, PictureSize size,
    const ModernLook& look);

}  // namespace persplot
