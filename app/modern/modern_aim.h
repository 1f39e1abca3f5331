// Where the modern picture looks and what it frames: the box the data sit
// in, the target the eye looks at, the heights shown, and how the picture
// shows the box (the frame with zoom and pan, or a window of the picture
// plane given outright, as the Scale fields give it).
#pragma once

#include <cmath>
#include <optional>

#include "app/intake/modern_fields.h"
#include "app/modern/look.h"
#include "app/picture/picture_size.h"
#include "graph3d/box_space.h"
#include "graph3d/canvas.h"
#include "graph3d/frame.h"
#include "graph3d/height_range.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot {

// The control panel's initial eye distance. A box of set ratios puts the
// eye d / kPanelEyeDistance * graph3d::kDefaultEyeDistance half-diagonals
// from the target, so the initial field gives the classic default scene's
// perspective for every formula.
inline constexpr double kPanelEyeDistance = 7.0;

enum class HeightLimitKind {
  kAutomatic,  // all defined heights, a pole's cut off (AutomaticHeightRange)
  kFull,       // all defined heights
  kGiven,      // low ... high, cut exactly there
};

struct HeightLimits {
  HeightLimitKind kind = HeightLimitKind::kAutomatic;
  double low = 0.0;
  double high = 0.0;
};

struct ModernAim {
  // Not an aggregate: a braced window never reads as an aim.
  ModernAim() {}

  // The formula's own units rather than a box of `ratios`.
  bool dataUnits = false;
  graph3d::BoxRatios ratios;
  // In data units; the box's centre when not given.
  std::optional<graph3d::Point3> target;
  graph3d::Projection projection = graph3d::Projection::kCentral;
  HeightLimits heights;
  // Zoom and pan of the frame.
  graph3d::Framing framing;
  // A window of the picture plane stretched over the picture instead of
  // the frame: the Scale fields, given outright.
  std::optional<graph3d::PictureWindow> window;

  // The modern picture as it was before the box: data units, the eye
  // looking at the origin, every height, `window` stretched over the
  // picture.
  static ModernAim Window(const graph3d::PictureWindow& window);
};

// What the picture shows of a surface's heights, worked out once per
// surface and limits.
struct ShownHeights {
  double low = 0.0;  // the box's bottom and top
  double high = 0.0;
  // What the painter cuts away below and above; infinite on a side not cut.
  double cutBelow = -HUGE_VAL;
  double cutAbove = HUGE_VAL;
  bool defined = false;  // some point has a height
  // The automatic range's cut, for the message; false for given limits.
  bool automaticCut = false;
  // The colours' range: the cells' heights within the shown ones.
  bool colours = false;
  double colourLow = 0.0;
  double colourHigh = 0.0;
};

ShownHeights HeightsShown(const graph3d::Surface& surface,
                          const HeightLimits& limits);

// The box, the box space and the eye for one camera.
struct ModernPlacement {
  graph3d::AxesBox box;  // the domain and the shown heights, data units
  bool boxDrawable = false;  // small enough for the axes to be drawn
  graph3d::BoxSpace space;
  graph3d::EyePosition eye;
};

ModernPlacement PlaceSurface(const graph3d::Surface& surface,
                             const ShownHeights& heights,
                             const ModernCamera& camera, const ModernAim& aim);

// The same for any box in data units: the domain of several surfaces and
// the heights they show. `defined`: the box holds something to show.
ModernPlacement PlaceBox(const graph3d::AxesBox& box, bool defined,
                         const ModernCamera& camera, const ModernAim& aim);

// The view of a picture of `size`: the aim's window stretched over it, or
// the box framed in the plot area (left of the colour bar's zone, labels
// `fontSize` pixels high given room), zoomed and panned.
graph3d::View ModernViewOf(const ModernPlacement& placement,
                           const ModernAim& aim, PictureSize size,
                           const graph3d::PictureRect& plotArea,
                           double fontSize, bool axes);

// The part of the plot area the box's frame fills at zoom 1: the plot
// area less the room the axes' ticks and labels take. What zooming about
// a point works in.
graph3d::PictureRect FrameArea(const graph3d::PictureRect& plotArea,
                               double fontSize, bool axes);

}  // namespace persplot
