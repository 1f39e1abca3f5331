// The status line's readout of the surface point under the pointer: looked
// up in the pick buffer the worker painted with the picture, never by
// evaluating the formula again.
#pragma once

#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

#include "graph3d/pick_buffer.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot::gui {

// What a modern picture was painted from, kept with it.
struct PickedPicture {
  std::shared_ptr<const graph3d::Surface> surface;
  graph3d::View view;
  graph3d::PickBuffer pick;
  int supersample = 1;  // the pick buffer's pixels per picture pixel
  // What the frame fills at zoom 1, in the picture's pixels: what the
  // wheel zooms in.
  graph3d::PictureRect frameArea;
};

// The surface point (data units) seen at pixel `at` of the picture on
// screen; nothing where the pixel shows no cell.
std::optional<graph3d::Point3> PointUnderPointer(const PickedPicture& picture,
                                                 QPoint at);

// "x = 1.25  y = -0.5  z = 3.0012": four significant digits more than the
// picture needs to tell points apart.
QString ReadoutText(const graph3d::Point3& point);

}  // namespace persplot::gui
