/*
 * Recomputes a frame's y2 text on a plot state of its own, turning a floating-point fault into a
 * message for the sink and false.
 */
#include "cli/frame_renderer.h"

#include "app/intake/y_range.h"
#include "graph3d/draw3d.h"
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

}  // namespace persplot::cli
