/*
 * Finds the window that shows a whole surface at the picture's aspect ratio. The surface is first
 * placed with the aim of the window passed in; the extent of its defined points in that view then
 * gives the new window. When axes, height colours or a title also need room, a labelled fit is
 * tried first, and the fit to the points is the fallback.
 */
#include "app/modern/window_fit.h"

#include <algorithm>
#include <optional>

#include "app/modern/labelled_fit.h"
#include "app/modern/modern_view.h"

namespace persplot {
namespace {

// Share of the fitted size added on each side, so a window becomes 1.1 times as wide and high.
constexpr double kFitMargin = 0.05;

ModernPlacement WindowPlacement(const graph3d::Surface& surface,
                                const ModernCamera& camera,
                                const graph3d::PictureWindow& window) {
  const ModernAim aim = ModernAim::Window(window);
  return PlaceSurface(surface, HeightsShown(surface, aim.heights), camera, aim);
}

graph3d::PictureWindow FitPoints(const graph3d::Surface& surface,
                                 const ModernPlacement& placement,
                                 const graph3d::PictureWindow& window,
                                 PictureSize size) {
  const graph3d::PlaneExtent extent =
      DefinedPointsExtent(surface, MakeView(placement, window, size));
  if (extent.Empty()) return window;  // nothing to show
  const double left = extent.left, right = extent.right;
  const double bottom = extent.bottom, top = extent.top;

  // Margins, then the narrower extent widened about its centre; a single
  // point gets a unit square.
  double across = right - left;
  double up = top - bottom;
  // If just one extent is zero, the aspect step below widens it from the other; with both zero the
  // window would have no size.
  if (across == 0.0 && up == 0.0) across = up = 1.0;
  const double aspect = static_cast<double>(size.width) / size.height;
  // For 800 x 400 pixels the aspect is 2: an extent 3 across and 2 up needs max(3, 4) = 4 across
  // and max(2, 1.5) = 2 up, and the margins make that 4.4 by 2.2, still 2 to 1.
  const double neededAcross = std::max(across, up * aspect) * (1 + 2 * kFitMargin);
  const double neededUp = std::max(up, across / aspect) * (1 + 2 * kFitMargin);
  const double centreS = left + (right - left) / 2;
  const double centreT = bottom + (top - bottom) / 2;
  return {centreS - neededAcross / 2, centreS + neededAcross / 2,
          centreT - neededUp / 2, centreT + neededUp / 2};
}

}  // namespace

graph3d::PictureWindow FitWindow(const graph3d::Surface& surface,
                                 const ModernCamera& camera,
                                 const graph3d::PictureWindow& window,
                                 PictureSize size) {
  return FitPoints(surface, WindowPlacement(surface, camera, window), window,
                   size);
}

graph3d::PictureWindow FitWindow(const graph3d::Surface& surface,
                                 const ModernCamera& camera,
                                 const graph3d::PictureWindow& window,
                                 PictureSize size, const ModernLook& look) {
  return FitWindow(surface, WindowPlacement(surface, camera, window), window,
                   size, look);
}

graph3d::PictureWindow FitWindow(const graph3d::Surface& surface,
                                 const ModernPlacement& placement,
                                 const graph3d::PictureWindow& window,
                                 PictureSize size, const ModernLook& look) {
  if (look.axes || look.colouring == Colouring::kHeight ||
      !look.texts.title.empty()) {
    const std::optional<graph3d::PictureWindow> labelled =
        FitLabelledWindow(surface, placement, window, size, look);
    // An empty result falls through to the points' fit, whose margins take no account of labels.
    if (labelled) return *labelled;
  }
  return FitPoints(surface, placement, window, size);
}

}  // namespace persplot
