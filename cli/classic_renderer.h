// persplot-cli render without --modern: the desktop program's Start.
#pragma once

#include <functional>

#include "app/picture/picture_size.h"
#include "cli/frame_renderer.h"
#include "graph3d/draw3d.h"

namespace persplot::cli {

// Each frame exactly as the desktop program's Start draws it, on a fresh
// plot state and a fresh white picture.
class ClassicRenderer : public FrameRenderer {
 public:
  // `fixY2`: recompute the y2 field first. `onCellDone` runs after every
  // drawn cell.
  ClassicRenderer(bool edges, bool fixY2, PictureSize size,
                  std::function<void()> onCellDone);

  int Render(const FrameInput& frame, const RemarkSink& remark) override;
  const graph3d::FrameBuffer& Picture() const override { return draw_.Image; }

 private:
  bool edges_;
  bool fixY2_;
  PictureSize size_;
  std::function<void()> onCellDone_;
  graph3d::TDraw3D draw_;
};

}  // namespace persplot::cli
