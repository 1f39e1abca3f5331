// What the modern picture holds over its background, drawn onto any
// canvas: the box's hidden edges, the surface, the box's visible edges
// with ticks and labels, the colour bar.
#pragma once

#include "app/intake/modern_fields.h"
#include "app/modern/look.h"
#include "app/picture/picture_size.h"
#include "graph3d/axes_box.h"
#include "graph3d/canvas.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot {

// The labels' font size in pixels for a picture of this size: in step
// with its smaller side, within limits that keep them readable.
double LabelSize(PictureSize size);

// The height a cell stands at for its colour: the mean of its corners'.
inline double CellHeight(double h1, double h2, double h3, double h4) {
  // Quarters first, so that heights near the largest double stay finite.
  return 0.25 * h1 + 0.25 * h2 + 0.25 * h3 + 0.25 * h4;
}

// The lowest and highest CellHeight of the cells whose four corners are
// defined; false when there is no such cell.
bool CellHeightRange(const graph3d::Surface& surface, double& low,
                     double& high);

// The box over the surface's domain from its lowest to its highest defined
// height; false when no point is defined or the box is too large to draw.
bool AxesBoxOf(const graph3d::Surface& surface, graph3d::AxesBox& box);

// Paints onto a canvas of the view's size, labels `fontSize` pixels high;
// `wholeCells` and `cancel` as in graph3d::PaintOptions.
void PaintModernContent(const graph3d::Surface& surface,
                        const ModernCamera& camera, const graph3d::View& view,
                        const ModernLook& look, double fontSize,
                        bool wholeCells, graph3d::Canvas& canvas,
                        const graph3d::CancelFlag* cancel = nullptr);

}  // namespace persplot
