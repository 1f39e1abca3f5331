// Renderers of one picture from the fields' texts. The frame loop of
// `render` hands each frame's fields to one renderer; a renderer may keep
// between frames whatever the frames share.
#pragma once

#include <functional>
#include <string>

#include "app/intake/edit_fields.h"
#include "app/picture/picture_format.h"
#include "app/picture/picture_size.h"
#include "cli/picture_output.h"
#include "graph3d/expr/modern_compiler.h"

namespace graph3d {
class AlphaPlane;
class FrameBuffer;
}

namespace persplot::cli {

// What a renderer has to say about a frame: the program's own message (a
// formula message or a fault, shown as it stands), or a remark of ours.
enum class Remark { kMessage, kAdvice };
using RemarkSink = std::function<void(Remark, const std::string&)>;

// What one frame is drawn from.
struct FrameInput {
  EditFields fields;
  graph3d::ParameterValues parameters;  // the modern formula's
};

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // Renders one picture. Returns kExitSuccess, kExitFormulaError or
  // kExitFault, with a picture as it stood when an error ended the plot; or
  // kExitUsage, without a picture, when the fields cannot make one.
  virtual int Render(const FrameInput& frame, const RemarkSink& remark) = 0;
  // The picture of the last Render.
  virtual const graph3d::FrameBuffer& Picture() const = 0;
  // How opaque each pixel of the picture is, when its background is
  // transparent; null when it is opaque throughout.
  virtual const graph3d::AlphaPlane* Alpha() const { return nullptr; }
  // Writes the picture of the last Render to `path` (see WriteOutput).
  virtual bool Write(PictureFormat format, const std::string& path,
                     ScratchFile& scratch, std::string& error) const {
    return WritePictureTo(Picture(), Alpha(), format, path, scratch, error);
  }
};

// --fix-y2: recomputes the y2 field as leaving the x1 field does, for a
// picture of `size`. False, with the fault reported, when that faults.
bool FixY2(EditFields& fields, PictureSize size, const RemarkSink& remark);

}  // namespace persplot::cli
