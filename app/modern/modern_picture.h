// The modern picture: the surface evaluated once on its lattice, then drawn
// from any view at any size, right from every side.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/modern_fields.h"
#include "app/palette.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/surface.h"
#include "graph3d/surface_evaluation.h"
#include "graph3d/view.h"

namespace persplot {

struct PictureSize {
  std::int32_t width = 500;
  std::int32_t height = 500;
};

// What gives a cell its base colour before the light scales it.
enum class Colouring {
  kTwoColours,  // the classic blue front and orange back
  kHeight,      // the palette's colour for the height of the cell's middle
};

struct ModernLook {
  bool edges = false;
  int supersample = 1;  // 1 ... 4: drawn at this multiple, then averaged
  // The box over the domain from the lowest to the highest defined height,
  // with ticks, numbers and the axes' names.
  bool axes = false;
  // With kHeight, a colour bar at the right edge says which height each
  // colour stands for: the palette's dark end is the lowest cell, its light
  // end the highest, a cell's height being the mean of its four corners'.
  Colouring colouring = Colouring::kTwoColours;
  Palette palette = Palette::kViridis;
};

// Compiles the formula and evaluates it on the lattice. On a compile error
// returns nothing with the message in `message`. A number in the formula
// beyond the double range is the overflow fault, as in the classic picture.
// `cancel` and `progress` as for graph3d::EvaluateSurface.
std::optional<graph3d::Surface> BuildSurface(
    const std::string& formula, const graph3d::Lattice& lattice,
    std::string& message, const graph3d::CancelFlag* cancel = nullptr,
    const graph3d::SurfaceProgress& progress = {});

// The view of the camera onto the window, for a picture of the given size.
graph3d::View MakeView(const ModernCamera& camera,
                       const graph3d::PictureWindow& window, PictureSize size);

// Where the surface's defined points lie in the view's picture plane.
graph3d::PlaneExtent DefinedPointsExtent(const graph3d::Surface& surface,
                                         const graph3d::View& view);

// The window that shows every defined point of the surface in front of the
// eye with a margin of 5 % on each side, widened along one axis so that a
// unit across is as many pixels as a unit up. The given window when no such
// point exists.
graph3d::PictureWindow FitWindow(const graph3d::Surface& surface,
                                 const ModernCamera& camera,
                                 const graph3d::PictureWindow& window,
                                 PictureSize size);

// The same for a picture with this look: with axes the box and its labels
// fit as well, and a colour bar keeps its strip at the right edge free.
// Without either it is the window above.
graph3d::PictureWindow FitWindow(const graph3d::Surface& surface,
                                 const ModernCamera& camera,
                                 const graph3d::PictureWindow& window,
                                 PictureSize size, const ModernLook& look);

// The picture: the background, then every defined cell in the two-sided
// light of the classic picture, painted far to near; with the look's axes
// box (its hidden edges before the cells, the rest after) and colour bar.
// Labels are DejaVu Sans, in step with the picture's size. A set `cancel`
// flag ends the painting early with graph3d::EvaluationCancelled.
graph3d::FrameBuffer PaintModernPicture(
    const graph3d::Surface& surface, const ModernCamera& camera,
    const graph3d::PictureWindow& window, PictureSize size, ModernLook look,
    const graph3d::CancelFlag* cancel = nullptr);

}  // namespace persplot
