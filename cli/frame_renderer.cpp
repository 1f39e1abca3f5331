#include "cli/frame_renderer.h"

#include "app/fault_cause.h"
#include "app/headless_host.h"
#include "app/plot_driver.h"
#include "app/y_range.h"
#include "cli/exit_status.h"
#include "cli/field_diagnostics.h"
#include "graph3d/draw3d_image.h"
#include "graph3d/fault.h"

namespace persplot::cli {

bool FixY2(EditFields& fields, PictureSize size, const RemarkSink& remark) {
  graph3d::TDraw3D scratch;
  try {
    fields.EditY2 = SetY2(scratch, fields, size.width, size.height);
    return true;
  } catch (const graph3d::FloatingPointFault& fault) {
    remark(Remark::kMessage, fault.what());
    return false;
  }
}

ClassicRenderer::ClassicRenderer(bool edges, bool fixY2, PictureSize size,
                                 std::function<void()> onCellDone)
    : edges_(edges),
      fixY2_(fixY2),
      size_(size),
      onCellDone_(std::move(onCellDone)) {}

int ClassicRenderer::Render(const EditFields& given, const RemarkSink& remark) {
  draw_ = graph3d::TDraw3D{};
  graph3d::SetupImage(draw_, size_.width, size_.height);
  EditFields fields = given;
  // A fault here leaves the fresh white picture: the plot never started.
  if (fixY2_ && !FixY2(fields, size_, remark)) return kExitFault;
  HeadlessHost host(edges_);
  host.onCellDone = onCellDone_;
  host.onError = [&](const std::string& message) {
    remark(Remark::kMessage, message);
  };
  try {
    if (Plocha(draw_, fields, host) == PlotOutcome::kFormulaError) {
      return kExitFormulaError;
    }
  } catch (const graph3d::FloatingPointFault& fault) {
    remark(Remark::kMessage, fault.what());
    if (const std::optional<FaultCause> cause = ClassicFaultCause(fields)) {
      remark(Remark::kAdvice, FaultAdvice(*cause, fields, fixY2_));
    }
    return kExitFault;
  }
  return kExitSuccess;
}

}  // namespace persplot::cli
