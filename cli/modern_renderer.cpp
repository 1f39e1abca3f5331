/*
 * Draws the frames of a render one after another and keeps the evaluated surface between them.
 * Render reads the fields, rebuilds the surface if its key has changed, settles the window and
 * then paints, or for vector output leaves the drawing to Write. Write takes the surface, camera
 * and aim that the last Render stored, so it has to follow the Render of its own frame.
 */
#include "cli/modern_renderer.h"

#include <charconv>
#include <string>
#include <utility>

#include "app/intake/field_advice.h"
#include "app/intake/modern_fields.h"
#include "app/modern/modern_picture.h"
#include "app/modern/transparent_painting.h"
#include "app/modern/vector_picture.h"
#include "app/modern/window_fit.h"
#include "app/picture/background.h"
#include "cli/exit_status.h"
#include "cli/shortest_number.h"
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

// A height as the cut's message shows it: three digits are enough to
// recognise it by.
std::string ShortHeight(double height) {
  // Three significant digits, even as -1.23e-308, fit well within 32 bytes, so the result code is
  // not looked at. to_chars writes no terminating zero; the text ends at end.ptr. 1234.5 becomes
  // 1.23e+03.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, height,
                                 std::chars_format::general, 3);
  return std::string(text, end.ptr);
}

}  // namespace

ModernRenderer::ModernRenderer(bool fixY2, PictureSize size, ModernLook look,
                               ModernAim aim, bool pictureWindow, bool fit,
                               bool strict, bool vector,
                               std::function<void(std::int64_t)> onPointsDone)
    : fixY2_(fixY2),
      size_(size),
      look_(look),
      aim_(std::move(aim)),
      pictureWindow_(pictureWindow),
      fit_(fit),
      strict_(strict),
      vector_(vector),
      onPointsDone_(std::move(onPointsDone)) {}

bool ModernRenderer::Write(PictureFormat format, const std::string& path,
                           ScratchFile& scratch, std::string& error) const {
  if (!IsVectorFormat(format)) {
    return FrameRenderer::Write(format, path, scratch, error);
  }
  // Gives WriteModernVector a surface to refer to when the last frame showed none.
  static const graph3d::Surface kNothing{graph3d::Lattice{}};
  return WriteOutput(
      path, scratch,
      [&](std::FILE* stream, const std::string& name, std::string& message) {
        return WriteModernVector(shown_ != nullptr ? *shown_ : kNothing,
                                 camera_, aim_, size_, look_, format,
                                 stream, name, message);
      },
      error);
}

void ModernRenderer::ShowBackgroundOnly() {
  LookPicture shown = BackgroundOnly(look_, size_);
  picture_ = std::move(shown.picture);
  alpha_ = std::move(shown.alpha);
}

int ModernRenderer::Render(const FrameInput& frame, const RemarkSink& remark) {
  // Cleared before anything can return early: otherwise Write would draw the previous frame's
  // surface, or follow a pointer to one that the reset below has destroyed.
  shown_ = nullptr;
  EditFields fields = frame.fields;
  if (fixY2_ && !FixY2(fields, size_, remark)) {
    picture_.Resize(size_.width, size_.height);  // fresh and white
    alpha_.reset();
    return kExitFault;
  }
  ModernScene scene;
  FieldProblem problem;
  if (!ReadModernFields(fields, scene, problem)) {
    remark(Remark::kAdvice, FieldProblemAdvice(problem, fields));
    return kExitUsage;
  }
  // Taken after FixY2, so that the key describes the fields as they are drawn. Each parameter adds
  // a line name=value, so a new value alone forces a rebuild.
  std::string key = SurfaceKey(fields);
  for (const auto& [name, value] : frame.parameters) {
    key += '\n' + name + '=' + ShortestText(value);
  }
  // After a failed build surface_ is empty, so the same key is built again instead of being taken
  // for a kept surface.
  if (!surface_ || key != surfaceFields_) {
    normals_.Forget();
    surface_.reset();
    std::string message;
    graph3d::SurfaceProgress progress;
    if (onPointsDone_) {
      const std::int64_t pointsPerRow = scene.lattice.PointsX();
      progress = [this, pointsPerRow](std::int32_t rowsDone, std::int32_t) {
        // 10 rows of 51 points report 510; the 64-bit factor makes the product 64 bits wide.
        onPointsDone_(rowsDone * pointsPerRow);
      };
    }
    try {
      surface_ = BuildSurface(
          SurfaceFormula(scene.formula, Renderer::kModern, frame.parameters),
          scene.lattice, message, nullptr, progress);
    } catch (const graph3d::FloatingPointFault& fault) {
      ShowBackgroundOnly();
      remark(Remark::kMessage, fault.what());
      return kExitFault;
    }
    if (!surface_) {
      ShowBackgroundOnly();
      remark(Remark::kMessage, message);
      return kExitFormulaError;
    }
    surfaceFields_ = key;
    // Worked out once per surface, so a cut is announced when the surface is built and not again
    // for a frame that reuses it.
    heights_ = HeightsShown(*surface_, aim_.heights);
    if (heights_.automaticCut) {
      remark(Remark::kMessage, "z cut at [" + ShortHeight(heights_.low) +
                                   ", " + ShortHeight(heights_.high) +
                                   "]; --zlim=full keeps all");
    }
  }
  // aim_ outlives the frame, and PlaceSurface below must not be handed the window of the frame
  // before.
  aim_.window.reset();
  if (pictureWindow_) {
    aim_.window =
        fit_ ? FitWindow(*surface_,
                         PlaceSurface(*surface_, heights_, scene.camera, aim_),
                         scene.window, size_, look_)
             : scene.window;
  }
  shown_ = &*surface_;
  camera_ = scene.camera;
  if (!vector_) {
    // The kept heights and normals are lent by pointer, so that a frame which reuses the surface
    // can reuse them too.
    ModernPainting how;
    how.heights = &heights_;
    how.normals = &normals_;
    LookPicture shown =
        PaintLookPicture(look_, [&](const ModernLook& look) {
          return PaintModernPicture(*surface_, scene.camera, aim_, size_, look,
                                    how);
        });
    picture_ = std::move(shown.picture);
    alpha_ = std::move(shown.alpha);
  }
  return ReportUndefined(*surface_, strict_, remark);
}

}  // namespace persplot::cli
