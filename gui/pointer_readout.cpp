/*
 * Turns a pointer position over a modern picture into the surface point drawn there, and formats
 * that point for display.
 */
#include "gui/pointer_readout.h"

namespace persplot::gui {

std::optional<graph3d::Point3> PointUnderPointer(const PickedPicture& picture,
                                                 QPoint at) {
  if (!picture.surface) return std::nullopt;
  // The middle of the block of drawn pixels that became this one.
  const int factor = picture.supersample;
  // With a supersample of 3, picture pixel 4 covers drawn pixels 12 to 14, and this gives 13.
  const int x = at.x() * factor + factor / 2;
  const int y = at.y() * factor + factor / 2;
  if (x < 0 || y < 0 || x >= picture.pick.Width() || y >= picture.pick.Height()) {
    return std::nullopt;
  }
  return graph3d::PointUnderPixel(*picture.surface, picture.view, picture.pick,
                                  x, y);
}

QString ReadoutText(const graph3d::Point3& point) {
  return QStringLiteral("x = %1  y = %2  z = %3")
      .arg(point.x, 0, 'g', 6)
      .arg(point.y, 0, 'g', 6)
      .arg(point.z, 0, 'g', 6);
}

}  // namespace persplot::gui
