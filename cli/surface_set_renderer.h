// persplot-cli render --modern with several surfaces or parametric ones:
// all of them in one box, drawn with a depth test (a BSP tree for SVG and
// PDF).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/intake/surface_list.h"
#include "app/modern/look.h"
#include "app/modern/modern_aim.h"
#include "app/modern/surface_set.h"
#include "app/picture/picture_size.h"
#include "cli/frame_renderer.h"
#include "graph3d/raster/alpha_plane.h"
#include "graph3d/raster/frame_buffer.h"

namespace persplot::cli {

// Messages as ModernRenderer's, each about undefined points naming its
// surface ("surface 2 (label): ..."); a compile error names the surface
// and ends with 1, a range or colour that cannot be read with 64.
class SurfaceSetRenderer : public FrameRenderer {
 public:
  // `surfaces` with `defaults` for what they leave out; the rest as for
  // ModernRenderer (no --fit).
  SurfaceSetRenderer(std::vector<SurfaceTexts> surfaces, std::string u,
                     std::string v, bool fixY2, PictureSize size,
                     ModernLook look, ModernAim aim, bool pictureWindow,
                     bool strict, bool vector);

  // The set is kept from frame to frame while the fields it depends on
  // and the parameters stay the same.
  int Render(const FrameInput& frame, const RemarkSink& remark) override;
  const graph3d::FrameBuffer& Picture() const override { return picture_; }
  const graph3d::AlphaPlane* Alpha() const override {
    return alpha_ ? &*alpha_ : nullptr;
  }
  bool Write(PictureFormat format, const std::string& path,
             ScratchFile& scratch, std::string& error) const override;

 private:
  void ShowBackgroundOnly();

  std::vector<SurfaceTexts> surfaces_;
  std::string u_;
  std::string v_;
  bool fixY2_;
  PictureSize size_;
  ModernLook look_;
  ModernAim aim_;
  bool pictureWindow_;
  bool strict_;
  bool vector_;
  graph3d::FrameBuffer picture_;
  std::optional<graph3d::AlphaPlane> alpha_;  // with a transparent background
  ModernCamera camera_;
  std::optional<SurfaceSet> set_;
  std::string setKey_;
};

}  // namespace persplot::cli
