/*
 * Works out the view a picture is drawn with from a surface, height limits, a camera and an aim.
 * HeightsShown picks the heights to show, where to cut them and the colours' range. PlaceSurface
 * joins those heights to the lattice's domain as a box, and PlaceBox gives the box its space and
 * eye. ModernViewOf then maps that placement to pixels, through the aim's window or by framing the
 * box in FrameArea. Placement and view each read different fields of the aim, so both steps need
 * the same one.
 */
#include "app/modern/modern_aim.h"

#include <algorithm>
#include <cmath>

#include "app/modern/modern_content.h"

namespace persplot {
namespace {

// The room the axes take around the box's frame, in label heights: the
// numbers at the sides (a tick, a gap and a number a few digits wide), the
// numbers and the name below, a name above.
constexpr double kAxesRoomSide = 3.6;
constexpr double kAxesRoomBelow = 3.4;
constexpr double kAxesRoomAbove = 1.2;

}  // namespace

ModernAim ModernAim::Window(const graph3d::PictureWindow& window) {
  ModernAim aim;
  aim.dataUnits = true;
  // Set outright, because PlaceBox takes a missing target to mean the box's centre.
  aim.target = graph3d::Point3{0.0, 0.0, 0.0};
  aim.heights.kind = HeightLimitKind::kFull;
  aim.window = window;
  return aim;
}

ShownHeights HeightsShown(const graph3d::Surface& surface,
                          const HeightLimits& limits) {
  ShownHeights shown;
  const graph3d::Surface::Bounds bounds = surface.PointAndCellBounds();
  const auto [lowest, highest] = bounds.points;
  // Bounds whose lowest lies above their highest mean that no point has a height.
  shown.defined = lowest <= highest;
  switch (limits.kind) {
    // Given limits are taken as they stand, even when no point is defined.
    case HeightLimitKind::kGiven:
      shown.low = limits.low;
      shown.high = limits.high;
      shown.cutBelow = limits.low;
      shown.cutAbove = limits.high;
      break;
    case HeightLimitKind::kAutomatic: {
      // Low and high stay 0 here and the cuts stay infinite.
      if (!shown.defined) break;
      const graph3d::HeightRange range =
          graph3d::AutomaticHeightRange(surface, bounds.points);
      shown.low = range.low;
      shown.high = range.high;
      // A side the range does not cut keeps its infinite limit, which leaves the colours' range
      // below unchanged on that side.
      if (range.cutLow) shown.cutBelow = range.low;
      if (range.cutHigh) shown.cutAbove = range.high;
      shown.automaticCut = range.cutLow || range.cutHigh;
      break;
    }
    case HeightLimitKind::kFull:
      if (!shown.defined) break;
      shown.low = lowest;
      shown.high = highest;
      break;
  }
  // The colours' range: the cells' heights within the shown ones.
  double low = bounds.cells.lowest, high = bounds.cells.highest;
  if (low <= high) {
    low = std::max(low, shown.cutBelow);
    high = std::min(high, shown.cutAbove);
    // All the cells lie beyond one cut. Cells from 5 to 9 with limits 0 to 2 give low 5 and high
    // 2, and both become 2, the nearest shown height. The clamp needs cutBelow to be no greater
    // than cutAbove.
    if (low > high) low = high = std::clamp(low, shown.cutBelow, shown.cutAbove);
    shown.colours = true;
    shown.colourLow = low;
    shown.colourHigh = high;
  }
  return shown;
}

ModernPlacement PlaceSurface(const graph3d::Surface& surface,
                             const ShownHeights& heights,
                             const ModernCamera& camera, const ModernAim& aim) {
  const graph3d::Lattice& lattice = surface.Grid();
  graph3d::AxesBox box;
  // The lattice's ends may come in either order; the box needs low before high.
  box.low[0] = std::min(lattice.x1, lattice.x2);
  box.high[0] = std::max(lattice.x1, lattice.x2);
  box.low[1] = std::min(lattice.y1, lattice.y2);
  box.high[1] = std::max(lattice.y1, lattice.y2);
  box.low[2] = heights.low;
  box.high[2] = heights.high;
  // Given limits make a box worth showing even for a surface without a defined point.
  return PlaceBox(
      box, heights.defined || aim.heights.kind == HeightLimitKind::kGiven,
      camera, aim);
}

ModernPlacement PlaceBox(const graph3d::AxesBox& box, bool defined,
                         const ModernCamera& camera, const ModernAim& aim) {
  ModernPlacement placement;
  placement.box = box;
  // Tested on the box as passed in, before the space gives a flat side its height.
  placement.boxDrawable = defined && DrawableBox(box);
  const graph3d::Point3 target =
      aim.target ? *aim.target : graph3d::BoxSpace::Centre(box);
  placement.space = aim.dataUnits
                        ? graph3d::BoxSpace::DataUnits(box, target)
                        : graph3d::BoxSpace::Ratios(box, aim.ratios, target);
  // In data units the camera's distance is used as it is. Otherwise it is scaled so that the
  // panel's 7 gives the default eye distance and 14 gives twice that.
  const double distance =
      aim.dataUnits
          ? camera.distance
          : camera.distance / kPanelEyeDistance * graph3d::kDefaultEyeDistance;
  placement.eye = {camera.alpha, camera.beta, distance, aim.projection};
  // A flat side is given a height; the axes show the box the frame holds.
  placement.box = placement.space.Box();
  return placement;
}

graph3d::PictureRect FrameArea(const graph3d::PictureRect& plotArea,
                               double fontSize, bool axes) {
  if (!axes) return plotArea;
  graph3d::PictureRect area = plotArea;
  const double side = kAxesRoomSide * fontSize;
  // Never more than a third of the plot area each way: a small picture
  // keeps its box and loses labels instead.
  const double across = std::min(side, (area.right - area.left) / 6);
  // At most a quarter below and an eighth above, so at least five eighths of the height stay for
  // the box. At font size 12 the room below is 40.8 pixels, but only 25 in a plot area 100 high.
  const double below = std::min(kAxesRoomBelow * fontSize,
                                (area.bottom - area.top) / 4);
  const double above = std::min(kAxesRoomAbove * fontSize,
                                (area.bottom - area.top) / 8);
  area.left += across;
  area.right -= across;
  area.top += above;
  area.bottom -= below;
  return area;
}

graph3d::View ModernViewOf(const ModernPlacement& placement,
                           const ModernAim& aim, PictureSize size,
                           const graph3d::PictureRect& plotArea,
                           double fontSize, bool axes) {
  // A window given outright fills the whole picture; the plot area, the labels' room and the
  // framing play no part.
  if (aim.window) {
    return graph3d::View(
        placement.space, placement.eye,
        graph3d::PictureMapping::Stretched(*aim.window, size.width, size.height),
        size.width, size.height);
  }
  const graph3d::PictureRect inner = FrameArea(plotArea, fontSize, axes);
  graph3d::PictureMapping mapping = graph3d::FrameMapping(
      graph3d::BoxFrame(placement.space, placement.eye), inner, size.width,
      size.height, aim.framing);
  // Shapes are cut to the whole plot area, labels' room and all.
  mapping.plotArea = plotArea;
  // The plot area's edges in plane units, in the order left, right, bottom, top. Pixels grow
  // downwards and the plane upwards, so the lower edge is subtracted from the top to give the low
  // end. With left -2 and 100 pixels a unit, pixels 0 to 500 become -2 to 3. This has to follow
  // FrameMapping, whose scales and edges it reads.
  mapping.plotWindow = {mapping.left + plotArea.left / mapping.scaleU,
                        mapping.left + plotArea.right / mapping.scaleU,
                        mapping.top - plotArea.bottom / mapping.scaleV,
                        mapping.top - plotArea.top / mapping.scaleV};
  return graph3d::View(placement.space, placement.eye, mapping, size.width,
                       size.height);
}

}  // namespace persplot
