#include "app/modern_render.h"

#include <algorithm>

#include "app/labelled_fit.h"
#include "app/modern_content.h"
#include "app/picture_canvas.h"
#include "app/shading.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/raster/downsample.h"
#include "graph3d/surface_evaluation.h"

namespace persplot {
namespace {

constexpr double kFitMargin = 0.05;

void Fill(graph3d::FrameBuffer& picture, graph3d::RgbColor colour) {
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    std::uint8_t* pixel = picture.ScanLine(y);
    for (std::int32_t x = 0; x < picture.Width(); ++x, pixel += 3) {
      pixel[0] = colour.blue;
      pixel[1] = colour.green;
      pixel[2] = colour.red;
    }
  }
}

}  // namespace

std::optional<graph3d::Surface> BuildSurface(
    const std::string& formula, const graph3d::Lattice& lattice,
    std::string& message, const graph3d::CancelFlag* cancel,
    const graph3d::SurfaceProgress& progress) {
  graph3d::PostfixProgram program;
  message.clear();
  graph3d::CompileExpression(formula, message, program);
  if (!message.empty()) return std::nullopt;
  return graph3d::EvaluateSurface(program, lattice, 0, cancel, progress);
}

graph3d::View MakeView(const ModernCamera& camera,
                       const graph3d::PictureWindow& window, PictureSize size) {
  return graph3d::View(camera.alpha, camera.beta, camera.distance, window,
                       size.width, size.height);
}

graph3d::PlaneExtent DefinedPointsExtent(const graph3d::Surface& surface,
                                         const graph3d::View& view) {
  graph3d::PlaneExtent extent;
  const graph3d::Lattice& lattice = surface.Grid();
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) {
    for (std::int32_t i = 0; i < lattice.PointsX(); ++i) {
      if (surface.Defined(i, j)) extent.Add(view, surface.PointAt(i, j));
    }
  }
  return extent;
}

graph3d::PictureWindow FitWindow(const graph3d::Surface& surface,
                                 const ModernCamera& camera,
                                 const graph3d::PictureWindow& window,
                                 PictureSize size) {
  const graph3d::PlaneExtent extent =
      DefinedPointsExtent(surface, MakeView(camera, window, size));
  if (extent.Empty()) return window;  // nothing to show
  const double left = extent.left, right = extent.right;
  const double bottom = extent.bottom, top = extent.top;

  // Margins, then the narrower extent widened about its centre; a single
  // point gets a unit square.
  double across = right - left;
  double up = top - bottom;
  if (across == 0.0 && up == 0.0) across = up = 1.0;
  const double aspect = static_cast<double>(size.width) / size.height;
  const double neededAcross = std::max(across, up * aspect) * (1 + 2 * kFitMargin);
  const double neededUp = std::max(up, across / aspect) * (1 + 2 * kFitMargin);
  const double centreS = left + (right - left) / 2;
  const double centreT = bottom + (top - bottom) / 2;
  return {centreS - neededAcross / 2, centreS + neededAcross / 2,
          centreT - neededUp / 2, centreT + neededUp / 2};
}

graph3d::PictureWindow FitWindow(const graph3d::Surface& surface,
                                 const ModernCamera& camera,
                                 const graph3d::PictureWindow& window,
                                 PictureSize size, const ModernLook& look) {
  if (!look.axes && look.colouring != Colouring::kHeight) {
    return FitWindow(surface, camera, window, size);
  }
  return FitLabelledWindow(surface, camera, window, size, look);
}

graph3d::FrameBuffer PaintModernPicture(
    const graph3d::Surface& surface, const ModernCamera& camera,
    const graph3d::PictureWindow& window, PictureSize size, ModernLook look,
    const graph3d::CancelFlag* cancel) {
  const int factor = std::clamp(look.supersample, 1, 4);
  const PictureSize drawn{size.width * factor, size.height * factor};
  const graph3d::View view = MakeView(camera, window, drawn);
  graph3d::FrameBuffer picture;
  picture.Resize(drawn.width, drawn.height);
  Fill(picture, kBackgroundColor);
  LabelledRasterCanvas canvas(picture, factor);  // lines a pixel wide
  PaintModernContent(surface, camera, view, look, LabelSize(size) * factor,
                     false, canvas, cancel);
  if (factor == 1) return picture;
  return graph3d::Downsample(picture, factor);
}

}  // namespace persplot
