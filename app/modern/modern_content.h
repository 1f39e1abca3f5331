// What the modern picture holds over its background, drawn onto any
// canvas: the box's hidden edges, the surface, the box's visible edges
// with ticks and labels, the colour bar.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/intake/modern_fields.h"
#include "app/modern/colour_bar.h"
#include "app/modern/look.h"
#include "app/modern/modern_aim.h"
#include "app/modern/surface_normals.h"
#include "app/modern/picture_title.h"
#include "app/picture/picture_size.h"
#include "graph3d/axes_box.h"
#include "graph3d/canvas.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/height_extremes.h"
#include "graph3d/painter.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot {

// The labels' font size in pixels for a picture of this size: in step
// with its smaller side, within limits that keep them readable.
double LabelSize(PictureSize size);

// The height a cell stands at for its colour: the mean of its corners'.
using graph3d::CellHeight;

// The lowest and highest CellHeight of the cells whose four corners are
// defined, and the heights of the rims where holes cut cells; false when
// there is neither.
bool CellHeightRange(const graph3d::Surface& surface, double& low,
                     double& high);

// The box over the surface's domain from its lowest to its highest defined
// height; false when no point is defined or the box is too large to draw.
bool AxesBoxOf(const graph3d::Surface& surface, graph3d::AxesBox& box);
// Whether a box is small enough to be drawn (its corners' camera
// coordinates well within what the clipper takes); false with a NaN.
bool DrawableBox(const graph3d::AxesBox& box);

// Where everything of one picture goes: the box and the eye, the title,
// the colour bar, and the view of the plot area below the one and left of
// the other.
struct ModernLayout {
  ModernPlacement placement;
  std::optional<TitleLayout> title;
  std::optional<ColourBarLayout> bar;
  std::array<std::string, 3> axisNames{"x", "y", "z"};  // the look's
  graph3d::View view;
  bool axes = false;  // the look's axes, and a box to draw them on
  bool framed = false;  // the frame rather than a window given outright
};

// For a picture of `size`, labels `fontSize` pixels high, measured on
// `measure`.
ModernLayout LayOutModern(const graph3d::Surface& surface,
                          const ShownHeights& heights,
                          const ModernCamera& camera, const ModernAim& aim,
                          const ModernLook& look, PictureSize size,
                          double fontSize, const graph3d::Canvas& measure);
// The same for a placement made elsewhere (several surfaces' box); of
// `heights` only the colours' range is read.
ModernLayout LayOutPlaced(const ModernPlacement& placement,
                          const ShownHeights& heights, const ModernAim& aim,
                          const ModernLook& look, PictureSize size,
                          double fontSize, const graph3d::Canvas& measure);

// The axes' ticks and labels in the layout's view (labels `fontSize`
// pixels high, measured on `measure`); in the frame a label that would
// leave the plot area, into the colour bar's zone, is left out.
graph3d::AxesLayout LayOutModernAxes(const ModernLayout& layout,
                                     double fontSize,
                                     const graph3d::Canvas& measure);

// Where the surface goes when the canvas is a frame buffer: painted there
// straight, in bands of rows on several threads.
struct RasterTarget {
  graph3d::FrameBuffer* picture = nullptr;
  graph3d::RasterPainting painting;
};

// Paints onto a canvas of the view's size, labels `fontSize` pixels high;
// `wholeCells` and `cancel` as in graph3d::PaintOptions. The cells are lit
// in box space, so a surface scaled up or down is lit as the plain one;
// smooth light takes the surface's normals from `normals` when the caller
// keeps them from picture to picture.
void PaintModernContent(const graph3d::Surface& surface,
                        const ShownHeights& heights,
                        const ModernCamera& camera, const ModernLayout& layout,
                        const ModernLook& look, double fontSize,
                        bool wholeCells, graph3d::Canvas& canvas,
                        const graph3d::CancelFlag* cancel = nullptr,
                        const RasterTarget* raster = nullptr,
                        SurfaceNormals* normals = nullptr);

}  // namespace persplot
