// The modern picture: the surface evaluated once on its lattice, then drawn
// from any view at any size, right from every side.
#pragma once

#include <optional>
#include <string>

#include "app/intake/modern_fields.h"
#include "app/intake/surface_formula.h"
#include "app/modern/look.h"
#include "app/modern/modern_aim.h"
#include "app/modern/modern_content.h"
#include "app/picture/picture_size.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/pick_buffer.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/surface.h"
#include "graph3d/surface_evaluation.h"
#include "graph3d/view.h"

namespace persplot {

// Compiles the formula in its language and evaluates it on the lattice. On
// a compile error returns nothing with the message in `message`. The first
// undefined point's text is the language's own (English in the modern
// language). `cancel` and `progress` as for graph3d::EvaluateSurface;
// `progress` hears of 0 rows first, once the formula has compiled.
std::optional<graph3d::Surface> BuildSurface(
    const SurfaceFormula& formula, const graph3d::Lattice& lattice,
    std::string& message, const graph3d::CancelFlag* cancel = nullptr,
    const graph3d::SurfaceProgress& progress = {});

// How a picture is painted besides what it shows.
struct ModernPainting {
  // The surface's HeightsShown for the aim's limits, when the caller keeps
  // them from picture to picture; worked out here otherwise.
  const ShownHeights* heights = nullptr;
  // The surface's normals for smooth light, when the caller keeps them
  // from picture to picture (made there for this surface and box when
  // they are not yet); made for each picture otherwise.
  SurfaceNormals* normals = nullptr;
  // Told which cell each pixel shows (of the picture as drawn, before
  // supersampling shrinks it).
  graph3d::PickBuffer* pick = nullptr;
  unsigned threads = 0;  // painting the surface; 0: one per core
  // A set flag ends the painting early with graph3d::EvaluationCancelled.
  const graph3d::CancelFlag* cancel = nullptr;
};

struct ModernFrame {
  graph3d::FrameBuffer picture;
  // Where everything went, in the picture as drawn (supersample times the
  // picture's size).
  ModernLayout layout;
  int supersample = 1;
};

// The picture: the background, then every defined cell in the two-sided
// light of the classic picture, painted far to near; with the look's axes
// box (its hidden edges before the cells, the rest after) and colour bar.
// Labels are DejaVu Sans, in step with the picture's size.
ModernFrame PaintModernFrame(const graph3d::Surface& surface,
                             const ModernCamera& camera, const ModernAim& aim,
                             PictureSize size, const ModernLook& look,
                             const ModernPainting& how = {});

// The picture alone.
graph3d::FrameBuffer PaintModernPicture(const graph3d::Surface& surface,
                                        const ModernCamera& camera,
                                        const ModernAim& aim, PictureSize size,
                                        const ModernLook& look,
                                        const ModernPainting& how = {});

// The picture as it was before the box: ModernAim::Window(window).
graph3d::FrameBuffer PaintModernPicture(
    const graph3d::Surface& surface, const ModernCamera& camera,
    const graph3d::PictureWindow& window, PictureSize size, ModernLook look,
    const graph3d::CancelFlag* cancel = nullptr);

}  // namespace persplot
