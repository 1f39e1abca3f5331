// Renderers of one picture from the fields' texts. The frame loop of
// `render` hands each frame's fields to one renderer; a renderer may keep
// between frames whatever the frames share.
#pragma once

#include <functional>
#include <string>

#include "app/edit_fields.h"
#include "graph3d/draw3d.h"

namespace graph3d {
class FrameBuffer;
}

namespace persplot::cli {

// What a renderer has to say about a frame: the program's own message (a
// formula message or a fault, shown as it stands), or advice of ours.
enum class Remark { kMessage, kAdvice };
using RemarkSink = std::function<void(Remark, const std::string&)>;

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // Renders one picture. Returns kExitSuccess, kExitFormulaError or
  // kExitFault; after an error the picture is as it stood when the error
  // ended the plot.
  virtual int Render(const EditFields& fields, const RemarkSink& remark) = 0;
  // The picture of the last Render.
  virtual const graph3d::FrameBuffer& Picture() const = 0;
};

// Each frame exactly as the desktop program's Start draws it, on a fresh
// plot state and a fresh white 500 x 500 picture.
class ClassicRenderer : public FrameRenderer {
 public:
  // `fixY2`: recompute the y2 field first, as leaving the x1 field does.
  // `onCellDone` runs after every drawn cell.
  ClassicRenderer(bool edges, bool fixY2, std::function<void()> onCellDone);

  int Render(const EditFields& fields, const RemarkSink& remark) override;
  const graph3d::FrameBuffer& Picture() const override { return draw_.Image; }

 private:
  bool edges_;
  bool fixY2_;
  std::function<void()> onCellDone_;
  graph3d::TDraw3D draw_;
};

}  // namespace persplot::cli
