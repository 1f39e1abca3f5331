/*
 * Computes new framings for zooming and panning; the framing passed in stays as it is.
 */
#include "gui/view_navigation.h"

#include <cmath>

namespace persplot::gui {

graph3d::Framing ZoomFramingAbout(const graph3d::Framing& framing,
                                  QPointF pointer, double notches,
                                  PictureSize size,
                                  const graph3d::PictureRect& frameArea) {
  // Notches multiply: 2 give a factor of 1.21, -1 gives about 0.91.
  return graph3d::ZoomedAbout(framing, {pointer.x(), pointer.y()},
                              std::pow(kZoomPerNotch, notches), frameArea,
                              size.width, size.height);
}

graph3d::Framing PanFraming(const graph3d::Framing& start, QPoint delta,
                            PictureSize size) {
  graph3d::Framing panned = start;
  // Pixels become shares of the picture, so the size must not be zero: 40 pixels down in a height
  // of 400 take 0.1 from panY.
  panned.panX = start.panX + static_cast<double>(delta.x()) / size.width;
  panned.panY = start.panY - static_cast<double>(delta.y()) / size.height;
  return panned;
}

}  // namespace persplot::gui
