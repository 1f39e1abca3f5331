// Moving the modern picture's frame with the mouse and the keys: zoom
// about the pointer, pan by a drag, turn and zoom by steps.
#pragma once

#include <QPoint>
#include <QPointF>

#include "app/modern/modern_aim.h"
#include "app/picture/picture_size.h"
#include "graph3d/frame.h"

namespace persplot::gui {

inline constexpr double kZoomPerNotch = 1.1;  // the wheel and + / -
inline constexpr double kDegreesPerKey = 5.0;  // an arrow key's turn

// The framing after `notches` turns of the wheel away from the user (more
// on), the plane under `pointer` staying under it; the plot area as the
// picture of `size` with this look lays it out.
graph3d::Framing ZoomFramingAbout(const graph3d::Framing& framing,
                                  QPointF pointer, double notches,
                                  PictureSize size,
                                  const graph3d::PictureRect& frameArea);

// The framing `start` dragged by `delta` pixels (right and down).
graph3d::Framing PanFraming(const graph3d::Framing& start, QPoint delta,
                            PictureSize size);

}  // namespace persplot::gui
