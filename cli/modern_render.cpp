/*
 * Takes one request from field texts to a finished frame buffer: the texts become a scene, the
 * scene a surface, the surface a picture. A step that fails prints its reason, returns its own
 * exit status and skips the steps after it. Once a surface has been painted, the count of its
 * undefined points settles the status.
 */
#include "cli/modern_render.h"

#include <cstdio>
#include <string>

#include "app/modern_fields.h"
#include "app/shading.h"
#include "cli/exit_status.h"
#include "cli/field_options.h"
#include "graph3d/fault.h"

namespace persplot::cli {
namespace {

void Background(graph3d::FrameBuffer& picture, PictureSize size) {
  picture.Resize(size.width, size.height);
  for (std::int32_t y = 0; y < size.height; ++y) {
    std::uint8_t* pixel = picture.ScanLine(y);
    for (std::int32_t x = 0; x < size.width; ++x, pixel += 3) {
      // A pixel is three bytes in the order blue, green, red.
      pixel[0] = kBackgroundColor.blue;
      pixel[1] = kBackgroundColor.green;
      pixel[2] = kBackgroundColor.red;
    }
  }
}

int ReportUndefined(const graph3d::Surface& surface, bool strict) {
  const graph3d::UndefinedPoints& undefined = surface.Undefined();
  if (undefined.count == 0) return kExitSuccess;
  const auto all = static_cast<long long>(surface.Grid().PointCount());
  std::fprintf(stderr, "%lld of %lld points undefined (first: %s)\n",
               static_cast<long long>(undefined.count), all,
               undefined.firstMessage.c_str());
  // With 5 of 100 points undefined this is still a success unless strict; with 100 of 100 it is
  // not, and the first undefined point alone decides between the fault and the formula status.
  if (!strict && undefined.count < all) return kExitSuccess;
  return undefined.firstIsFault ? kExitFault : kExitFormulaError;
}

}  // namespace

int RenderModern(const ModernRequest& request, graph3d::FrameBuffer& picture) {
  ModernScene scene;
  FieldProblem problem;
  if (!ReadModernFields(request.fields, scene, problem)) {
    std::fprintf(stderr, "persplot-cli: %s '%s' %s\n", OptionOf(problem.field),
                 (request.fields.*problem.field).c_str(),
                 problem.message.c_str());
    return kExitUsage;
  }
  std::string message;
  std::optional<graph3d::Surface> surface;
  try {
    surface = BuildSurface(scene.formula, scene.lattice, message);
  } catch (const graph3d::FloatingPointFault& fault) {
    message = fault.what();
    // The buffer is sized and filled before returning, so the caller holds a picture of the asked
    // size although no surface was drawn.
    Background(picture, request.size);
    std::fprintf(stderr, "%s\n", message.c_str());
    return kExitFault;
  }
  if (!surface) {
    Background(picture, request.size);
    std::fprintf(stderr, "%s\n", message.c_str());
    return kExitFormulaError;
  }
  const graph3d::PictureWindow window =
      request.fit ? FitWindow(*surface, scene.camera, scene.window, request.size)
                  : scene.window;
  picture = PaintModernPicture(*surface, scene.camera, window, request.size,
                               request.look);
  return ReportUndefined(*surface, request.strict);
}

}  // namespace persplot::cli
