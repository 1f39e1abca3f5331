#include "cli/modern_renderer.h"

#include <string>
#include <utility>

#include "app/intake/field_advice.h"
#include "app/intake/modern_fields.h"
#include "app/modern/modern_picture.h"
#include "app/modern/vector_picture.h"
#include "app/modern/window_fit.h"
#include "app/picture/background.h"
#include "cli/exit_status.h"
#include "graph3d/fault.h"

namespace persplot::cli {
namespace {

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
  return WriteOutput(
      path, scratch,
      [&](std::FILE* stream, const std::string& name, std::string& message) {
        return WriteModernVector(shown_ != nullptr ? *shown_ : kNothing,
                                 camera_, window_, size_, look_, format,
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
    remark(Remark::kAdvice, FieldProblemAdvice(problem, fields));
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
      picture_ = BackgroundPicture(size_);
      remark(Remark::kMessage, fault.what());
      return kExitFault;
    }
    if (!surface_) {
      picture_ = BackgroundPicture(size_);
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
