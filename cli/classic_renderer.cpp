/*
 * Draws one frame with the classic plot and keeps its picture. The picture is allocated in a new
 * plot state, then a copy of the fields, with y2 recomputed on request, goes through
 * RunClassicPlot; a HeadlessHost passes messages and finished cells to the callbacks. The result
 * stays in draw_, where Picture() finds it after an error too.
 */
#include "cli/classic_renderer.h"

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "app/classic/headless_host.h"
#include "app/classic/plot_driver.h"
#include "app/intake/field_advice.h"
#include "app/intake/fault_cause.h"
#include "app/out_of_memory.h"
#include "cli/exit_status.h"
#include "graph3d/draw3d_image.h"
#include "graph3d/fault.h"

namespace persplot::cli {

ClassicRenderer::ClassicRenderer(bool edges, bool fixY2, PictureSize size,
                                 std::function<void()> onCellDone)
    : edges_(edges),
      fixY2_(fixY2),
      size_(size),
      onCellDone_(std::move(onCellDone)) {}

int ClassicRenderer::Render(const FrameInput& frame, const RemarkSink& remark) {
  draw_ = graph3d::TDraw3D{};
  try {
    graph3d::SetupImage(draw_, size_.width, size_.height);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory(PictureAllocation(size_.width, size_.height));
  }
  // A copy, because the frame is const and FixY2 rewrites the y2 text.
  EditFields fields = frame.fields;
  // A fault here leaves the fresh white picture: the plot never started.
  if (fixY2_ && !FixY2(fields, size_, remark)) return kExitFault;
  HeadlessHost host(edges_);
  host.onCellDone = onCellDone_;
  host.onError = [&](const std::string& message) {
    remark(Remark::kMessage, message);
  };
  try {
    if (RunClassicPlot(draw_, fields, host) == PlotOutcome::kFormulaError) {
      return kExitFormulaError;
    }
  } catch (const graph3d::FloatingPointFault& fault) {
    remark(Remark::kMessage, fault.what());
    // Judges the copied fields, so a y2 recomputed by FixY2 is the one examined; with no cause
    // found, the fault's message stands alone.
    if (const std::optional<FaultCause> cause = ClassicFaultCause(fields)) {
      remark(Remark::kAdvice, FaultAdvice(*cause, fields, fixY2_));
    }
    return kExitFault;
  }
  return kExitSuccess;
}

}  // namespace persplot::cli
