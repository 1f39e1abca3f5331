/*
 * Works out the contour levels, their colours and the traced lines once, on construction, and then
 * serves them to the surface painter, the box's floor and the colour bar. Levels and colours run
 * in parallel, and each traced segment carries the index of its level, so the order of the levels
 * must not change afterwards.
 */
#include "app/modern/picture_lines.h"

#include <algorithm>

#include "app/modern/palette.h"
#include "app/picture/colours.h"
#include "graph3d/clip.h"
#include "graph3d/lattice_projection.h"

namespace persplot {

std::vector<double> ContourLevelsOf(const SurfaceLines& lines,
                                    const ShownHeights& heights) {
  // Levels given outright win over a count and are returned as they stand, even when no cell has a
  // colour.
  if (!lines.contourLevels.empty()) return lines.contourLevels;
  if (lines.contourCount <= 0 || !heights.colours) return {};
  return graph3d::ContourLevels(heights.colourLow, heights.colourHigh,
                                lines.contourCount);
}

namespace {

// Below this luminance (0 ... 1) of the palette's colour a line is light.
constexpr double kDarkColour = 0.35;

}  // namespace

std::vector<graph3d::RgbColor> ContourColours(const std::vector<double>& levels,
                                              const ModernLook& look,
                                              const ShownHeights& heights) {
  std::vector<graph3d::RgbColor> colours(levels.size(), kContourColor);
  if (look.colouring != Colouring::kHeight || !heights.colours) return colours;
  const double low = heights.colourLow, high = heights.colourHigh;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    // A flat surface has no range to divide by and takes the palette's middle. Levels outside the
    // range take the colour of the nearer end.
    const double share =
        high > low ? std::clamp((levels[k] - low) / (high - low), 0.0, 1.0)
                   : 0.5;
    const graph3d::RgbColor base = PaletteColour(look.palette, share);
    // The weights add up to 1, so a gray entry's luminance is its level over 255: 89 gives 0.349
    // and a light line, 90 gives 0.353 and keeps the dark one.
    const double luminance =
        (0.2126 * base.red + 0.7152 * base.green + 0.0722 * base.blue) / 255;
    if (luminance < kDarkColour) colours[k] = kLightContourColor;
  }
  return colours;
}

PictureLines::PictureLines(const graph3d::Surface& surface,
                           const ModernLook& look, const ShownHeights& heights)
    : levels_(ContourLevelsOf(look.lines, heights)),
      colours_(ContourColours(levels_, look, heights)),
      base_(look.lines.contourBase),
      lowest_(heights.cutBelow),
      highest_(heights.cutAbove) {
  if (!levels_.empty()) contours_ = graph3d::TraceContours(surface, levels_);
  if (look.lines.mesh > 0) {
    mesh_.emplace(surface.Grid(), look.lines.mesh, false);
  }
}

graph3d::CellLines PictureLines::OnCells() const {
  graph3d::CellLines cells;
  if (!levels_.empty()) {
    // Pointers to members: this object must stay in place for as long as the result is in use.
    cells.contours = &contours_;
    cells.contourColour = kContourColor;
    cells.levelColours = colours_;
  }
  if (mesh_) {
    cells.mesh = &*mesh_;
    cells.meshColour = kEdgeColor;
  }
  return cells;
}

void PictureLines::PaintFloor(const graph3d::View& view, double floor,
                              bool beforeSurface,
                              graph3d::Canvas& canvas) const {
  if (!base_ || levels_.empty()) return;
  // The whole surface stands on the floor: seen from above, the floor is
  // behind all of it.
  const bool eyeBelow = view.EyeBeyond(2, floor, false);
  // With the eye above, the call before the surface draws and the one after returns here; with the
  // eye below it is the other way round.
  if (eyeBelow == beforeSurface) return;
  for (const graph3d::ContourSegment& piece : contours_.Segments()) {
    // A level cut away on the surface is not on the floor either.
    const double level = levels_[static_cast<std::size_t>(piece.level)];
    if (!(level >= lowest_ && level <= highest_)) continue;
    // Keeps the traced x and y and replaces the height by the floor's, which projects the line
    // straight down.
    graph3d::CameraPoint a = view.ToCamera({piece.from.x, piece.from.y, floor});
    graph3d::CameraPoint b = view.ToCamera({piece.to.x, piece.to.y, floor});
    // Points too far out are turned away before the clipper sees them. The ends are cut in camera
    // space, ahead of their projection to the picture.
    if (!graph3d::Moderate(a) || !graph3d::Moderate(b) ||
        !graph3d::ClipSegment(a, b, view.ClipPlanes(),
                              graph3d::View::kClipPlanes)) {
      continue;
    }
    canvas.StrokeLine(view.ToPlotArea(a), view.ToPlotArea(b), kContourColor);
  }
}

void PictureLines::MarkColourBar(const ColourBarLayout& bar, double width,
                                 double height, graph3d::Canvas& canvas) const {
  const double low = bar.lowHeight, high = bar.highHeight;
  // Without a real range there is no scale to place a level on, and the division below would be by
  // zero.
  if (!(low < high)) return;
  const graph3d::PictureRect& r = bar.bar;
  for (std::size_t k = 0; k < levels_.size(); ++k) {
    const double level = levels_[k];
    if (!(level >= low && level <= high)) continue;
    // Picture rows grow downwards, so heights are measured up from the bottom: on a bar from 50
    // down to 450 for heights 0 to 100, level 25 lies at 450 - 0.25 * 400 = 350.
    const double v = r.bottom - (level - low) / (high - low) * (r.bottom - r.top);
    graph3d::PicturePoint a{r.left, v}, b{r.right, v};
    if (graph3d::ClipToPicture(a, b, width, height)) {
      canvas.StrokeLine(a, b, colours_[k]);
    }
  }
}

}  // namespace persplot
