#include "cli/modern_render.h"

#include <string>
#include <utility>

#include "app/modern_fields.h"
#include "app/shading.h"
#include "app/vector_picture.h"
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
      pixel[0] = kBackgroundColor.blue;
      pixel[1] = kBackgroundColor.green;
      pixel[2] = kBackgroundColor.red;
    }
  }
}

int ReportUndefined(const graph3d::Surface& surface, bool strict,
                    const RemarkSink& remark) {
  const graph3d::UndefinedPoints& undefined = surface.Undefined();
  if (undefined.count == 0) return kExitSuccess;
  const auto all = static_cast<long long>(surface.Grid().PointCount());
  remark(Remark::kMessage,
         std::to_string(static_cast<long long>(undefined.count)) + " of " +
             std::to_string(all) + " points undefined (first: " +
             undefined.firstMessage + ")");
  if (!strict && undefined.count < all) return kExitSuccess;
  return undefined.firstIsFault ? kExitFault : kExitFormulaError;
}

}  // namespace

ModernRenderer::ModernRenderer(bool fixY2, PictureSize size, ModernLook look,
                               bool fit, bool strict, bool vector,
                               std::function<void(std::int64_t)> onPointsDone)
    : fixY2_(fixY2),
      size_(size),
      look_(look),
      fit_(fit),
      strict_(strict),
      vector_(vector),
      onPointsDone_(std::move(onPointsDone)) {}

bool ModernRenderer::Write(PictureFormat format, const std::string& path,
                           ScratchFile& scratch, std::string& error) const {
  if (!IsVectorFormat(format)) {
    return FrameRenderer::Write(format, path, scratch, error);
  }
  static const graph3d::Surface kNothing{graph3d::Lattice{}};
  const VectorFormat vector =
      format == PictureFormat::kSvg ? VectorFormat::kSvg : VectorFormat::kPdf;
  return WriteOutput(
      path, scratch,
      [&](std::FILE* stream, const std::string& name, std::string& message) {
        return WriteModernVector(shown_ != nullptr ? *shown_ : kNothing,
                                 camera_, window_, size_, look_, vector,
                                 stream, name, message);
      },
      error);
}

int ModernRenderer::Render(const EditFields& given, const RemarkSink& remark) {
  shown_ = nullptr;
  EditFields fields = given;
  if (fixY2_ && !FixY2(fields, size_, remark)) {
    picture_.Resize(size_.width, size_.height);  // fresh and white
    return kExitFault;
  }
  ModernScene scene;
  FieldProblem problem;
  if (!ReadModernFields(fields, scene, problem)) {
    remark(Remark::kAdvice, std::string(OptionOf(problem.field)) + " '" +
                                fields.*problem.field + "' " + problem.message);
    return kExitUsage;
  }
  const std::string key = SurfaceKey(fields);
  if (!surface_ || key != surfaceFields_) {
    surface_.reset();
    std::string message;
    graph3d::SurfaceProgress progress;
    if (onPointsDone_) {
      const std::int64_t pointsPerRow = scene.lattice.PointsX();
      progress = [this, pointsPerRow](std::int32_t rowsDone, std::int32_t) {
        onPointsDone_(rowsDone * pointsPerRow);
      };
    }
    try {
      surface_ = BuildSurface(scene.formula, scene.lattice, message, nullptr,
                              progress);
    } catch (const graph3d::FloatingPointFault& fault) {
      Background(picture_, size_);
      remark(Remark::kMessage, fault.what());
      return kExitFault;
    }
    if (!surface_) {
      Background(picture_, size_);
      remark(Remark::kMessage, message);
      return kExitFormulaError;
    }
    surfaceFields_ = key;
  }
  const graph3d::PictureWindow window =
      fit_ ? FitWindow(*surface_, scene.camera, scene.window, size_, look_)
           : scene.window;
  shown_ = &*surface_;
  camera_ = scene.camera;
  window_ = window;
  if (!vector_) {
    picture_ =
        PaintModernPicture(*surface_, scene.camera, window, size_, look_);
  }
  return ReportUndefined(*surface_, strict_, remark);
}

}  // namespace persplot::cli
