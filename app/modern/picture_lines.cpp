#include "app/modern/picture_lines.h"

#include "app/picture/colours.h"
#include "graph3d/clip.h"
#include "graph3d/lattice_projection.h"

namespace persplot {

std::vector<double> ContourLevelsOf(const SurfaceLines& lines,
                                    const ShownHeights& heights) {
  if (!lines.contourLevels.empty()) return lines.contourLevels;
  if (lines.contourCount <= 0 || !heights.colours) return {};
  return graph3d::ContourLevels(heights.colourLow, heights.colourHigh,
                                lines.contourCount);
}

PictureLines::PictureLines(const graph3d::Surface& surface,
                           const SurfaceLines& lines,
                           const ShownHeights& heights)
    : levels_(ContourLevelsOf(lines, heights)),
      base_(lines.contourBase),
      lowest_(heights.cutBelow),
      highest_(heights.cutAbove) {
  if (!levels_.empty()) contours_ = graph3d::TraceContours(surface, levels_);
  if (lines.mesh > 0) mesh_.emplace(surface.Grid(), lines.mesh, false);
}

graph3d::CellLines PictureLines::OnCells() const {
  graph3d::CellLines cells;
  if (!levels_.empty()) {
    cells.contours = &contours_;
    cells.contourColour = kContourColor;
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
  if (eyeBelow == beforeSurface) return;
  for (const graph3d::ContourSegment& piece : contours_.Segments()) {
    // A level cut away on the surface is not on the floor either.
    const double level = levels_[static_cast<std::size_t>(piece.level)];
    if (!(level >= lowest_ && level <= highest_)) continue;
    graph3d::CameraPoint a = view.ToCamera({piece.from.x, piece.from.y, floor});
    graph3d::CameraPoint b = view.ToCamera({piece.to.x, piece.to.y, floor});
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
  if (!(low < high)) return;
  const graph3d::PictureRect& r = bar.bar;
  for (const double level : levels_) {
    if (!(level >= low && level <= high)) continue;
    const double v = r.bottom - (level - low) / (high - low) * (r.bottom - r.top);
    graph3d::PicturePoint a{r.left, v}, b{r.right, v};
    if (graph3d::ClipToPicture(a, b, width, height)) {
      canvas.StrokeLine(a, b, kContourColor);
    }
  }
}

}  // namespace persplot
