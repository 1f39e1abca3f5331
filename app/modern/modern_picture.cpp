#include "app/modern/modern_picture.h"

#include <algorithm>

#include "app/modern/modern_content.h"
#include "app/modern/modern_view.h"
#include "app/out_of_memory.h"
#include "app/picture/background.h"
#include "app/picture/labelled_raster_canvas.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/raster/downsample.h"

namespace persplot {

std::optional<graph3d::Surface> BuildSurface(
    const std::string& formula, const graph3d::Lattice& lattice,
    std::string& message, const graph3d::CancelFlag* cancel,
    const graph3d::SurfaceProgress& progress) {
  graph3d::PostfixProgram program;
  message.clear();
  graph3d::CompileExpression(formula, message, program);
  if (!message.empty()) return std::nullopt;
  if (progress) progress(0, lattice.PointsY());
  try {
    return graph3d::EvaluateSurface(program, lattice, 0, cancel, progress);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory(
        LatticeAllocation(static_cast<std::int64_t>(lattice.PointCount())));
  }
}

graph3d::FrameBuffer PaintModernPicture(
    const graph3d::Surface& surface, const ModernCamera& camera,
    const graph3d::PictureWindow& window, PictureSize size, ModernLook look,
    const graph3d::CancelFlag* cancel) {
  const int factor = std::clamp(look.supersample, 1, 4);
  const PictureSize drawn{size.width * factor, size.height * factor};
  const graph3d::View view = MakeView(camera, window, drawn);
  graph3d::FrameBuffer picture = BackgroundPicture(drawn);
  LabelledRasterCanvas canvas(picture, factor);  // lines a pixel wide
  PaintModernContent(surface, camera, view, look, LabelSize(size) * factor,
                     false, canvas, cancel);
  if (factor == 1) return picture;
  return graph3d::Downsample(picture, factor);
}

}  // namespace persplot
