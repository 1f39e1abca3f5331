/*
 * Turns the panel's surfaces into a picture or a vector file. Both ways first read the fields and
 * the list into plans, then build one surface set from the plans. Run keeps the built set with a
 * key of the texts behind it, so a request with the same key goes straight to painting; the file's
 * way shares no state with it and builds its own set.
 */
#include "gui/surface_set_job.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "app/intake/field_table.h"
#include "app/intake/modern_fields.h"
#include "app/modern/surface_set_picture.h"
#include "graph3d/draw3d_image.h"
#include "gui/picture_export.h"

namespace persplot::gui {
namespace {

// What the request's fields and list make: the plans, or the reason not.
bool PlansOf(const RenderRequest& request, const EditFields& fields,
             ModernScene& scene, std::vector<SurfacePlan>& plans,
             std::string& error) {
  FieldProblem problem;
  if (!ReadModernFields(fields, scene, problem)) {
    // The problem names its field by a pointer to member; FieldOf may find no row for it, and the
    // message then says "A field".
    const FieldRow* row = FieldOf(problem.field);
    error = std::string(row != nullptr ? row->caption : "A field") + " '" +
            fields.*problem.field + "' " + problem.message;
    return false;
  }
  SurfaceDefaults defaults;
  defaults.lattice = scene.lattice;
  defaults.u = request.u;
  defaults.v = request.v;
  return ReadSurfacePlans(request.surfaces, defaults, request.parameters, plans,
                          error);
}

// Texts within a surface are parted by a zero character, so that "ab" beside "c" does not give the
// same key as "a" beside "bc". Parameters take 17 significant digits, enough to tell any two
// different finite doubles apart.
std::string KeyOf(const RenderRequest& request, const EditFields& fields) {
  std::string key = SurfaceKey(fields) + '\n' + request.u + '\n' + request.v;
  for (const SurfaceTexts& s : request.surfaces) {
    key += '\n' + std::to_string(static_cast<int>(s.kind)) + s.formula + '\0' +
           s.first + '\0' + s.second + '\0' + s.colour + '\0' + s.label +
           (s.shown ? "+" : "-");
  }
  for (const auto& [name, value] : request.parameters) {
    key += '\n' + name + '=' + QString::number(value, 'g', 17).toStdString();
  }
  return key;
}

}  // namespace

void SurfaceSetJob::Run(const RenderRequest& request, const EditFields& fields,
                        const graph3d::CancelFlag* cancel,
                        RenderResult& result) {
  ModernScene scene;
  std::vector<SurfacePlan> plans;
  std::string error;
  if (!PlansOf(request, fields, scene, plans, error)) {
    result.fault = QString::fromStdString(error);
    return;
  }
  const std::string key = KeyOf(request, fields);
  if (!set_ || key != key_) {
    // The old set goes before the new one is built, so the two need not fit in memory together.
    // After a failed or cancelled build the empty `set_` forces a rebuild, even if the next key
    // equals the old `key_`.
    set_.reset();
    std::optional<SurfaceSet> built =
        BuildSurfaceSet(plans, request.parameters, error, cancel);
    if (!built) {
      result.message = QString::fromStdString(error);
      return;
    }
    set_ = std::make_shared<const SurfaceSet>(std::move(*built));
    key_ = key;
  }
  ModernAim aim;
  aim.framing = request.framing;
  ModernPainting how;
  how.cancel = cancel;
  const ModernFrame frame = PaintSurfaceSetFrame(*set_, scene.camera, aim,
                                                 request.size, request.look,
                                                 how);
  result.picture = CopyFrameBuffer(frame.picture);
  // Counts add up over the members, but only the first message is kept: members with 0, 3 and 2
  // undefined points add 5 and leave the second one's message, after its label.
  for (const SetMember& member : set_->members) {
    if (member.undefined.count > 0 && result.firstUndefined.isEmpty()) {
      result.firstUndefined =
          QString::fromStdString(member.label + ": " +
                                 member.undefined.firstMessage);
    }
    result.undefinedPoints += member.undefined.count;
    result.points += member.points;
  }
}

bool SaveSurfaceSetFile(const RenderRequest& request,
                        const EditFields& fields, PictureFormat format,
                        const std::string& path,
                        const graph3d::CancelFlag* cancel,
                        std::string& error) {
  ModernScene scene;
  std::vector<SurfacePlan> plans;
  if (!PlansOf(request, fields, scene, plans, error)) return false;
  const std::optional<SurfaceSet> set =
      BuildSurfaceSet(plans, request.parameters, error, cancel);
  if (!set) return false;
  ModernAim aim;
  aim.framing = request.framing;
  return SaveSurfaceSetVector(*set, scene.camera, aim, request.size,
                              request.look, format, path, error, cancel);
}

}  // namespace persplot::gui
