// Several and parametric surfaces on the worker thread: the panel's list
// evaluated into one mesh, kept while its texts and parameters stay, and
// drawn with the depth test (a BSP tree for SVG and PDF).
#pragma once

#include <memory>
#include <string>

#include "app/intake/edit_fields.h"
#include "app/modern/surface_set.h"
#include "app/picture/picture_format.h"
#include "graph3d/expr/cancel_flag.h"
#include "gui/render_request.h"

namespace persplot::gui {

class SurfaceSetJob {
 public:
  // The picture of request.surfaces into `result`, with its message, fault
  // and undefined points as the one-surface picture reports them.
  void Run(const RenderRequest& request, const EditFields& fields,
           const graph3d::CancelFlag* cancel, RenderResult& result);

 private:
  std::shared_ptr<const SurfaceSet> set_;
  std::string key_;
};

// The vector file of request.surfaces, evaluated anew (the save runs on a
// thread of its own); false with the reason in `error`.
bool SaveSurfaceSetFile(const RenderRequest& request,
                        const EditFields& fields, PictureFormat format,
                        const std::string& path,
                        const graph3d::CancelFlag* cancel,
                        std::string& error);

}  // namespace persplot::gui
