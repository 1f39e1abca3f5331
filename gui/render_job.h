// One request rendered on the worker thread: the classic plot through the
// plot driver, or the modern picture from a surface kept between requests.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/modern/modern_aim.h"
#include "graph3d/draw3d.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/surface.h"
#include "gui/render_request.h"

namespace persplot::gui {

// Lives on the worker thread; nothing in it is touched from another one.
class RenderJob {
 public:
  struct Context {
    const graph3d::CancelFlag& cancel;
    const std::atomic<bool>& showEdges;  // the check box, mirrored
    // A picture to show while the plot goes on.
    std::function<void(RenderProgress)> publish;
  };

  RenderJob();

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
  const graph3d::Surface* Surface(const RenderRequest& request,
                                  const EditFields& fields,
                                  const Context& context,
                                  RenderResult& result);
  // The kept surface with at most kDragSegments segments a side, for the
  // frames of a drag.
  const std::shared_ptr<graph3d::Surface>& DragSurface();

  // The classic plot state, kept from plot to plot as the view window
  // keeps it: a plot that fails while reading the fields leaves the last
  // picture.
  graph3d::TDraw3D draw_;
  // Shared with the pictures' pick lookups on the GUI thread, never
  // changed once made.
  std::shared_ptr<graph3d::Surface> surface_;
  // The texts, language and parameters the kept surface was made from.
  std::string surfaceFields_;
  ShownHeights heights_;  // the kept surface's, for it and its thinned one
  std::shared_ptr<graph3d::Surface> thinned_;
};

}  // namespace persplot::gui
