/*
 * Renders a list of surfaces as one set and keeps the result for writing. Render reads the fields
 * and plans, rebuilds the set only when its key changes, then paints it, unless the output is a
 * vector format. Write depends on a preceding Render: raster formats go through the base class,
 * while vector formats are drawn from the stored set, camera and aim.
 */
#include "cli/surface_set_renderer.h"

#include <utility>

#include "app/intake/field_advice.h"
#include "app/intake/modern_fields.h"
#include "app/modern/surface_set_picture.h"
#include "app/modern/transparent_painting.h"
#include "app/picture/background.h"
#include "cli/exit_status.h"
#include "cli/shortest_number.h"
#include "graph3d/fault.h"

namespace persplot::cli {
namespace {

// One line for each surface with undefined points; the worst status they
// call for.
int ReportUndefined(const SurfaceSet& set, bool strict,
                    const RemarkSink& remark) {
  int status = kExitSuccess;
  for (std::size_t k = 0; k < set.members.size(); ++k) {
    const SetMember& member = set.members[k];
    const graph3d::UndefinedPoints& undefined = member.undefined;
    if (undefined.count == 0) continue;
    remark(Remark::kMessage,
           "surface " + std::to_string(k + 1) + " (" + member.label + "): " +
               std::to_string(static_cast<long long>(undefined.count)) +
               " of " + std::to_string(static_cast<long long>(member.points)) +
               " points undefined (first: " + undefined.firstMessage + ")");
    // Without strict, a partly undefined surface is only reported: 40 of 100 points leave the
    // status alone, 100 of 100 change it. With strict, a single point is enough.
    if (!strict && undefined.count < member.points) continue;
    status = WorseStatus(status, undefined.firstIsFault ? kExitFault
                                                        : kExitFormulaError);
  }
  return status;
}

}  // namespace

SurfaceSetRenderer::SurfaceSetRenderer(std::vector<SurfaceTexts> surfaces,
                                       std::string u, std::string v,
                                       bool fixY2, PictureSize size,
                                       ModernLook look, ModernAim aim,
                                       bool pictureWindow, bool strict,
                                       bool vector)
    : surfaces_(std::move(surfaces)),
      u_(std::move(u)),
      v_(std::move(v)),
      fixY2_(fixY2),
      size_(size),
      look_(look),
      aim_(std::move(aim)),
      pictureWindow_(pictureWindow),
      strict_(strict),
      vector_(vector) {}

bool SurfaceSetRenderer::Write(PictureFormat format, const std::string& path,
                               ScratchFile& scratch, std::string& error) const {
  if (!IsVectorFormat(format)) {
    return FrameRenderer::Write(format, path, scratch, error);
  }
  // After a frame that failed to build there is no set; an empty one is written instead of
  // dereferencing an empty optional.
  static const SurfaceSet kNothing;
  return WriteOutput(
      path, scratch,
      [&](std::FILE* stream, const std::string& name, std::string& message) {
        return WriteSurfaceSetVector(set_ ? *set_ : kNothing, camera_, aim_,
                                     size_, look_, format, stream, name,
                                     message);
      },
      error);
}

void SurfaceSetRenderer::ShowBackgroundOnly() {
  LookPicture shown = BackgroundOnly(look_, size_);
  picture_ = std::move(shown.picture);
  alpha_ = std::move(shown.alpha);
}

int SurfaceSetRenderer::Render(const FrameInput& frame,
                               const RemarkSink& remark) {
  EditFields fields = frame.fields;
  if (fixY2_ && !FixY2(fields, size_, remark)) {
    // The picture gets its full size even on this failure, and dropping the set keeps an earlier
    // frame's surfaces out of a vector file.
    picture_.Resize(size_.width, size_.height);  // fresh and white
    alpha_.reset();
    set_.reset();
    return kExitFault;
  }
  ModernScene scene;
  FieldProblem problem;
  // Usage errors, here and from the plans below, return before the picture or the set is touched,
  // so both still hold the previous frame's state.
  if (!ReadModernFields(fields, scene, problem)) {
    remark(Remark::kAdvice, FieldProblemAdvice(problem, fields));
    return kExitUsage;
  }
  SurfaceDefaults defaults;
  defaults.lattice = scene.lattice;
  defaults.u = u_;
  defaults.v = v_;
  std::vector<SurfacePlan> plans;
  std::string error;
  if (!ReadSurfacePlans(surfaces_, defaults, frame.parameters, plans, error)) {
    remark(Remark::kAdvice, error);
    return kExitUsage;
  }
  // Parameters join the key as text that reads back exactly, so a value of 0.5 for k adds a line
  // "k=0.5" and any change in value changes the key. The surface texts, u_ and v_ are left out
  // because they stay fixed for the renderer's life.
  std::string key = SurfaceKey(fields);
  for (const auto& [name, value] : frame.parameters) {
    key += '\n' + name + '=' + ShortestText(value);
  }
  if (!set_ || key != setKey_) {
    // The old set goes first, so that a failed build cannot leave it behind for Write. The key is
    // stored only after success, and a missing set forces a new build whatever the key says.
    set_.reset();
    std::string message;
    try {
      set_ = BuildSurfaceSet(plans, frame.parameters, message);
    } catch (const graph3d::FloatingPointFault& fault) {
      ShowBackgroundOnly();
      remark(Remark::kMessage, fault.what());
      return kExitFault;
    }
    if (!set_) {
      ShowBackgroundOnly();
      remark(Remark::kMessage, message);
      return kExitFormulaError;
    }
    setKey_ = key;
  }
  // aim_ outlives the frame, so the last frame's window has to be cleared before this one's is
  // set.
  aim_.window.reset();
  if (pictureWindow_) aim_.window = scene.window;
  camera_ = scene.camera;
  if (!vector_) {
    LookPicture shown =
        PaintLookPicture(look_, [&](const ModernLook& look) {
          return PaintSurfaceSetFrame(*set_, scene.camera, aim_, size_, look)
              .picture;
        });
    picture_ = std::move(shown.picture);
    alpha_ = std::move(shown.alpha);
  }
  return ReportUndefined(*set_, strict_, remark);
}

}  // namespace persplot::cli
