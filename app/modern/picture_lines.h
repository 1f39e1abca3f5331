// The contour and mesh lines of one modern picture: traced on the surface
// for the painter, projected on the box's floor, marked on the colour bar.
#pragma once

#include <optional>
#include <vector>

#include "app/modern/colour_bar.h"
#include "app/modern/look.h"
#include "app/modern/modern_aim.h"
#include "app/modern/surface_lines.h"
#include "graph3d/canvas.h"
#include "graph3d/cell_lines.h"
#include "graph3d/contours.h"
#include "graph3d/mesh_lines.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot {

// The heights of the contour lines asked for: the levels given, or
// lines.contourCount round numbers over the heights the colours span
// (none when no cell is shown).
std::vector<double> ContourLevelsOf(const SurfaceLines& lines,
                                    const ShownHeights& heights);

// Coloured by height, a line on a dark colour of the palette is light,
// else dark gray: the colour of each level's lines on the surface and of
// its mark on the colour bar.
std::vector<graph3d::RgbColor> ContourColours(const std::vector<double>& levels,
                                              const ModernLook& look,
                                              const ShownHeights& heights);

class PictureLines {
 public:
  PictureLines(const graph3d::Surface& surface, const ModernLook& look,
               const ShownHeights& heights);

  // What the painter draws on each cell; it refers to this object.
  graph3d::CellLines OnCells() const;
  const std::vector<double>& Levels() const { return levels_; }

  // The contour lines at the floor's height `floor` in dark gray, cut to
  // the view's picture, when they are asked for. They go behind the surface, unless
  // the eye is below the floor: `beforeSurface` says which call draws them.
  void PaintFloor(const graph3d::View& view, double floor, bool beforeSurface,
                  graph3d::Canvas& canvas) const;

  // A line across the bar at each level within its heights.
  void MarkColourBar(const ColourBarLayout& bar, double width, double height,
                     graph3d::Canvas& canvas) const;

 private:
  std::vector<double> levels_;
  std::vector<graph3d::RgbColor> colours_;  // of each level on the surface
  graph3d::ContourLines contours_;
  std::optional<graph3d::MeshLines> mesh_;
  bool base_ = false;
  double lowest_;  // the heights shown
  double highest_;
};

}  // namespace persplot
