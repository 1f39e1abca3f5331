// One request rendered on the worker thread: the classic plot through the
// plot driver, or the modern picture from a surface kept between requests.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/modern/modern_aim.h"
#include "app/modern/surface_normals.h"
#include "graph3d/draw3d.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/surface.h"
#include "gui/render_request.h"
#include "gui/surface_set_job.h"

namespace persplot::gui {

// The modern surface last evaluated, shared read-only between the thread
// that draws pictures and the one that writes vector files: a file being
// written keeps its surface alive after a new formula replaced it here.
class KeptSurface {
 public:
  // The surface made from fields with this key; null when there is none.
  std::shared_ptr<const graph3d::Surface> Find(const std::string& key) const;
  void Keep(const std::string& key,
            std::shared_ptr<const graph3d::Surface> surface);

 private:
  mutable std::mutex mutex_;
  std::string key_;  // the texts the surface was made from
  std::shared_ptr<const graph3d::Surface> surface_;
};

// Lives on one thread; only the kept surface is shared with another.
class RenderJob {
 public:
  struct Context {
    const graph3d::CancelFlag& cancel;
    const std::atomic<bool>& showEdges;  // the check box, mirrored
    // A picture to show while the plot goes on.
    std::function<void(RenderProgress)> publish;
    // True when a newer request waits that this one's heights serve as
    // well: the picture of this one's view is then not worth painting.
    std::function<bool()> superseded = [] { return false; };
    // Set while the heights are being evaluated.
    std::atomic<bool>* evaluating = nullptr;
  };

  explicit RenderJob(KeptSurface& kept);

  RenderResult Run(std::uint64_t id, const RenderRequest& request,
                   const Context& context);
  // Writes the save's file: the picture on screen through the picture
  // files' own writers, or the vector file of the modern picture the
  // save's request asks for, from the kept surface when its fields are the
  // same.
  SaveResult Save(const SaveRequest& save, const Context& context);

 private:
  void RunClassic(std::uint64_t id, const RenderRequest& request,
                  const EditFields& fields, const Context& context,
                  RenderResult& result);
  void RunModern(const RenderRequest& request, const EditFields& fields,
                 const Context& context, RenderResult& result);
  // The fields with the window that fits the whole surface; false (with
  // the box's text in `result`) when the surface cannot be had.
  bool Fit(const RenderRequest& request, EditFields& fields,
           const Context& context, RenderResult& result);
  // The kept surface for these fields (the formula in the language of the
  // request's picture, with its parameters), evaluated when they changed;
  // null with the box's text in `result` on a field problem or compile
  // error.
  std::shared_ptr<const graph3d::Surface> Surface(const RenderRequest& request,
                                                  const EditFields& fields,
                                                  const Context& context,
                                                  RenderResult& result);
  // This job's own hold on a surface, with what is worked out from it
  // once: its heights shown and its thinned copy.
  void Hold(std::shared_ptr<const graph3d::Surface> surface);
  // The held surface with at most kDragSegments segments a side, for the
  // frames of a drag.
  const std::shared_ptr<const graph3d::Surface>& DragSurface();

  // The classic plot state, kept from plot to plot as the view window
  // keeps it: a plot that fails while reading the fields leaves the last
  // picture.
  graph3d::TDraw3D draw_;
  KeptSurface& kept_;
  bool fieldRejected_ = false;  // the request's fields cannot make a picture
  // The surface last drawn by this job (shared with the pictures' pick
  // lookups on the GUI thread, never changed once made), its heights shown
  // and its thinned copy for drags.
  std::shared_ptr<const graph3d::Surface> surface_;
  ShownHeights heights_;
  std::shared_ptr<const graph3d::Surface> thinned_;
  // The normals of the held surface and of its thinned copy, kept for the
  // next picture of the same box.
  SurfaceNormals normals_;
  SurfaceNormals thinnedNormals_;
  SurfaceSetJob surfaceSet_;  // the panel's several or parametric surfaces
};

}  // namespace persplot::gui
