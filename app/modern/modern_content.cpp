/*
 * Works out where the parts of one modern picture go and then paints them. The layout is built in
 * a fixed order: the title first, since its bottom edge limits the plot area, then the colour bar
 * beneath it, whose zone limits the area on the right, and last the view, which is made for
 * whatever area is left. Painting takes that finished layout and works from back to front, so that
 * each later part covers the earlier ones where they overlap. Layout and painting have to be given
 * the same font size, or the labels no longer fit the room kept for them.
 */
#include "app/modern/modern_content.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/modern/colour_bar.h"
#include "app/modern/picture_lines.h"
#include "app/modern/surface_light.h"
#include "app/picture/colours.h"
#include "graph3d/painter.h"

namespace persplot {
namespace {

// A box beyond this is not drawn: its corners' camera coordinates must
// stay well within what the clipper takes.
constexpr double kLargestBox = 1e100;

constexpr double kSmallestLabel = 9.0;
constexpr double kLargestLabel = 32.0;
constexpr double kLabelShare = 0.026;  // of the picture's smaller side

// A label is placed by its centre, so half its size counts on each side. One that just touches the
// edge of the area is still inside.
bool Inside(const graph3d::AxesLabel& label, const graph3d::PictureRect& area) {
  return label.centre.u - label.size.width / 2 >= area.left &&
         label.centre.u + label.size.width / 2 <= area.right &&
         label.centre.v - label.size.height / 2 >= area.top &&
         label.centre.v + label.size.height / 2 <= area.bottom;
}

// In the frame the labels keep to the plot area: one that would reach
// into the colour bar's zone or out of the picture is left out.
void KeepLabelsIn(graph3d::AxesLayout& layout, const graph3d::PictureRect& area) {
  std::vector<graph3d::AxesLabel> kept;
  // Labels are moved, not copied, so `layout.labels` holds emptied entries until the kept ones
  // replace it below. Those left out are added to `dropped` after whatever it already holds.
  for (graph3d::AxesLabel& label : layout.labels) {
    (Inside(label, area) ? kept : layout.dropped).push_back(std::move(label));
  }
  layout.labels = std::move(kept);
}

}  // namespace

// Rounds before limiting, and the limits are whole numbers, so the result is a whole number of
// pixels. A smaller side of 600 gives 15.6 and so 16; 300 gives 7.8, rounded to 8 and raised to 9;
// 1300 gives 33.8, rounded to 34 and lowered to 32.
double LabelSize(PictureSize size) {
  const double side = std::min(size.width, size.height);
  return std::clamp(std::round(kLabelShare * side), kSmallestLabel,
                    kLargestLabel);
}

bool CellHeightRange(const graph3d::Surface& surface, double& low,
                     double& high) {
  // Both outputs are written even when the answer is false, so a caller must test the result
  // before using them.
  const graph3d::HeightBounds cells = surface.PointAndCellBounds().cells;
  low = cells.lowest;
  high = cells.highest;
  return low <= high;
}

bool AxesBoxOf(const graph3d::Surface& surface, graph3d::AxesBox& box) {
  const graph3d::Lattice& lattice = surface.Grid();
  const auto [lowest, highest] = surface.LowestAndHighest();
  // The lattice may run in either direction: x1 = 5 and x2 = -5 still give a box from -5 to 5. The
  // box is filled in before it is judged, so after a false answer its values are not fit for use.
  box.low[0] = std::min(lattice.x1, lattice.x2);
  box.high[0] = std::max(lattice.x1, lattice.x2);
  box.low[1] = std::min(lattice.y1, lattice.y2);
  box.high[1] = std::max(lattice.y1, lattice.y2);
  box.low[2] = lowest;
  box.high[2] = highest;
  return DrawableBox(box);
}

bool DrawableBox(const graph3d::AxesBox& box) {
  for (int k = 0; k < 3; ++k) {
    // Written as "not at most" rather than "greater than" because every comparison with a NaN is
    // false: this form rejects a NaN, the plain one would let it through. Infinite bounds are
    // rejected as well.
    if (!(std::fabs(box.low[k]) <= kLargestBox) ||
        !(std::fabs(box.high[k]) <= kLargestBox)) {
      return false;
    }
  }
  return true;
}

ModernLayout LayOutModern(const graph3d::Surface& surface,
                          const ShownHeights& heights,
                          const ModernCamera& camera, const ModernAim& aim,
                          const ModernLook& look, PictureSize size,
                          double fontSize, const graph3d::Canvas& measure) {
  // Only the placement depends on the surface and the camera; the rest of the layout is shared
  // with callers that bring a placement of their own.
  return LayOutPlaced(PlaceSurface(surface, heights, camera, aim), heights,
                      aim, look, size, fontSize, measure);
}

ModernLayout LayOutPlaced(const ModernPlacement& placement,
                          const ShownHeights& heights, const ModernAim& aim,
                          const ModernLook& look, PictureSize size,
                          double fontSize, const graph3d::Canvas& measure) {
  std::optional<ColourBarLayout> bar;
  graph3d::PictureRect plotArea{0.0, 0.0, static_cast<double>(size.width),
                                static_cast<double>(size.height)};
  std::optional<TitleLayout> title = LayOutTitle(
      look.texts.title, size.width, size.height, fontSize, measure);
  // Has to be settled before the bar is laid out, which takes this edge as its own upper limit.
  if (title) plotArea.top = title->bottom;
  if (look.colouring == Colouring::kHeight && heights.colours) {
    bar = LayOutColourBar(size.width, size.height, heights.colourLow,
                          heights.colourHigh, fontSize, measure,
                          look.texts.axisNames[2], plotArea.top);
    // The surface stays left of the bar's zone, in a picture too narrow
    // for both in none of it.
    if (!aim.window) {
      // Rounded down to a whole pixel, so the area never reaches into the zone: 523.7 becomes 523.
      // A zone that starts left of the picture, say at -12.3, gives 0 and not a negative width.
      // With a window given outright the area keeps the full width and the bar lies over it.
      plotArea.right = std::clamp(std::floor(bar->zoneLeft), 0.0, plotArea.right);
    }
  }
  // Decided once and kept in the layout, so that the view and the later painting agree on whether
  // there are axes.
  const bool axes = look.axes && placement.boxDrawable;
  const graph3d::View view =
      ModernViewOf(placement, aim, size, plotArea, fontSize, axes);
  // The values follow the order of ModernLayout's fields. Title and bar can be moved here because
  // their edges have already been copied into the plot area.
  return {placement, std::move(title), std::move(bar), look.texts.axisNames,
          view,      axes,             !aim.window};
}

graph3d::AxesLayout LayOutModernAxes(const ModernLayout& layout,
                                     double fontSize,
                                     const graph3d::Canvas& measure) {
  graph3d::AxesStyle style;
  style.fontSize = fontSize;
  style.names = layout.axisNames;
  graph3d::AxesLayout axes = graph3d::LayOutAxes(
      layout.view, layout.placement.box, style, measure);
  if (layout.framed) KeepLabelsIn(axes, layout.view.PlotArea());
  return axes;
}

void PaintModernContent(const graph3d::Surface& surface,
                        const ShownHeights& heights,
                        const ModernCamera& camera, const ModernLayout& layout,
                        const ModernLook& look, double fontSize,
                        bool wholeCells, graph3d::Canvas& canvas,
                        const graph3d::CancelFlag* cancel,
                        const RasterTarget* raster, SurfaceNormals* normals) {
  const graph3d::View& view = layout.view;
  // Must outlive the call that paints the surface, since `shade` is only a reference obtained from
  // it.
  const SurfaceLight light(surface, look, camera, view, heights.colourLow,
                           heights.colourHigh, cancel, normals);
  const graph3d::CellShader& shade = light.Flat();
  graph3d::PaintOptions options;
  options.smooth = light.Smooth();
  options.edges = look.edges;
  options.edgeColour = kEdgeColor;
  options.wholeCells = wholeCells;
  options.lowest = heights.cutBelow;
  options.highest = heights.cutAbove;
  options.cancel = cancel;
  // Stays alive until the surface is painted, because `options.lines` points into it.
  const PictureLines lines(surface, look, heights);
  options.lines = lines.OnCells();
  const double floor = layout.placement.box.low[2];

  graph3d::AxesStyle style;
  style.fontSize = fontSize;
  graph3d::AxesLayout axes;
  if (layout.axes) {
    axes = LayOutModernAxes(layout, fontSize, canvas);
    graph3d::PaintHiddenEdges(view, axes, style, canvas);
  }
  // The floor's lines are offered twice, before and after the surface, and just one of the two
  // calls draws them, depending on the side of the floor the eye is on.
  lines.PaintFloor(view, floor, true, canvas);
  // With a raster target the surface bypasses the canvas while everything else still goes through
  // it. Both must therefore lead to the same picture, or the layers would not stack.
  if (raster != nullptr) {
    graph3d::PaintSurface(surface, view, shade, options, *raster->picture,
                          raster->painting);
  } else {
    graph3d::PaintSurface(surface, view, shade, options, canvas);
  }
  lines.PaintFloor(view, floor, false, canvas);
  if (layout.axes) graph3d::PaintVisibleAxes(view, axes, style, canvas);

  if (layout.bar) {
    PaintColourBar(*layout.bar, look.palette, style, view.Width(),
                   view.Height(), canvas);
    // After the bar, whose colours would otherwise cover the marks.
    lines.MarkColourBar(*layout.bar, view.Width(), view.Height(), canvas);
  }
  if (layout.title) PaintTitle(*layout.title, style.text, canvas);
}

}  // namespace persplot
