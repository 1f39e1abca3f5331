/*
 * Turns a formula into a surface, and a surface into a finished frame buffer. The two steps are
 * separate, so one evaluated surface can be painted again and again with other cameras, sizes and
 * looks. A frame is painted enlarged by the supersampling factor and shrunk at the end, while its
 * layout stays in the enlarged picture's pixels.
 */
#include "app/modern/modern_picture.h"

#include <algorithm>
#include <utility>

#include "app/modern/modern_content.h"
#include "app/modern/surface_rims.h"
#include "app/out_of_memory.h"
#include "app/picture/background.h"
#include "app/picture/labelled_raster_canvas.h"
#include "graph3d/raster/downsample.h"

namespace persplot {

std::optional<graph3d::Surface> BuildSurface(
    const SurfaceFormula& formula, const graph3d::Lattice& lattice,
    std::string& message, const graph3d::CancelFlag* cancel,
    const graph3d::SurfaceProgress& progress) {
  graph3d::PostfixProgram program;
  message = CompileSurfaceFormula(formula, program);
  if (!message.empty()) return std::nullopt;
  if (progress) progress(0, lattice.PointsY());
  // The lambda lets `surface` be initialised straight from inside the try block. A failed
  // allocation becomes an OutOfMemory that is built from the lattice's point count; exceptions of
  // other kinds pass through.
  graph3d::Surface surface = [&] {
    try {
      return graph3d::EvaluateSurface(program, lattice, 0, cancel, progress);
    } catch (const std::bad_alloc&) {
      throw OutOfMemory(
          LatticeAllocation(static_cast<std::int64_t>(lattice.PointCount())));
    }
  }();
  graph3d::UndefinedPoints& undefined = surface.Undefined();
  if (formula.language == Renderer::kModern && undefined.count > 0) {
    undefined.firstMessage = graph3d::ModernMessageOf(undefined.first);
  }
  // Needs the compiled program, which ends with this function, so the rims are worked out here and
  // kept with the surface.
  KeepRims(program, formula.language, cancel, surface);
  return surface;
}

ModernFrame PaintModernFrame(const graph3d::Surface& surface,
                             const ModernCamera& camera, const ModernAim& aim,
                             PictureSize size, const ModernLook& look,
                             const ModernPainting& how) {
  const int factor = std::clamp(look.supersample, 1, 4);
  const PictureSize drawn{size.width * factor, size.height * factor};
  // Taken from the final size and then enlarged, so that the limits apply to the labels as they
  // are seen. For 800 x 600 at factor 4 this gives 16 * 4 = 64, which shrinks back to 16; measured
  // on the enlarged picture it would stop at 32 and shrink to 8.
  const double fontSize = LabelSize(size) * factor;
  const ShownHeights heights =
      how.heights != nullptr ? *how.heights : HeightsShown(surface, aim.heights);
  graph3d::FrameBuffer picture =
      BackgroundPicture(drawn, look.background.colour);
  LabelledRasterCanvas canvas(picture, factor);  // lines a pixel wide
  ModernLayout layout = LayOutModern(surface, heights, camera, aim, look,
                                     drawn, fontSize, canvas);
  // Refers to the same buffer the canvas draws on, so surface, axes and labels end up in one
  // picture.
  const RasterTarget raster{&picture, {factor, how.threads, how.pick}};
  PaintModernContent(surface, heights, camera, layout, look, fontSize, false,
                     canvas, how.cancel, &raster, how.normals);
  // Only the picture shrinks. Positions from the layout must be divided by the returned factor to
  // find them in it.
  if (factor != 1) picture = graph3d::Downsample(picture, factor);
  return {std::move(picture), std::move(layout), factor};
}

graph3d::FrameBuffer PaintModernPicture(const graph3d::Surface& surface,
                                        const ModernCamera& camera,
                                        const ModernAim& aim, PictureSize size,
                                        const ModernLook& look,
                                        const ModernPainting& how) {
  return PaintModernFrame(surface, camera, aim, size, look, how).picture;
}

graph3d::FrameBuffer PaintModernPicture(
    const graph3d::Surface& surface, const ModernCamera& camera,
    const graph3d::PictureWindow& window, PictureSize size, ModernLook look,
    const graph3d::CancelFlag* cancel) {
  // Heights and normals are left unset, so they are worked out anew on each call.
  ModernPainting how;
  how.cancel = cancel;
  return PaintModernPicture(surface, camera, ModernAim::Window(window), size,
                            look, how);
}

}  // namespace persplot
