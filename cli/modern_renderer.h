// persplot-cli render --modern: the surface drawn right from every side.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/intake/edit_fields.h"
#include "app/intake/modern_fields.h"
#include "app/modern/look.h"
#include "app/modern/modern_aim.h"
#include "app/modern/surface_normals.h"
#include "app/picture/picture_size.h"
#include "cli/frame_renderer.h"
#include "graph3d/raster/alpha_plane.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/surface.h"

namespace persplot::cli {

// Messages: a field that cannot make a picture (64, no picture), a compile
// error (1, the background only), and one line on the undefined points (0;
// with `strict` 1 for a formula message, 2 for a fault; likewise when no
// point at all is defined), and one line when the automatic height range
// cuts a pole off.
class ModernRenderer : public FrameRenderer {
 public:
  // `aim`: the box and the frame; with `pictureWindow` the fields' window
  // (fitted with `fit`) instead of the frame. `vector`: the pictures go to
  // SVG or PDF files, drawn from the surface when written; no frame buffer
  // is drawn. `onPointsDone`, if given, hears how many lattice points of
  // the frame are evaluated so far.
  ModernRenderer(bool fixY2, PictureSize size, ModernLook look,
                 ModernAim aim, bool pictureWindow, bool fit, bool strict,
                 bool vector = false,
                 std::function<void(std::int64_t)> onPointsDone = {});

  // The surface of one frame is kept for the next while the formula, its
  // parameters, the domain and the segments stay the same, as they do from
  // one turntable frame to the next: the heights are evaluated once for
  // all frames. The formula is in the modern language.
  int Render(const FrameInput& frame, const RemarkSink& remark) override;
  const graph3d::FrameBuffer& Picture() const override { return picture_; }
  const graph3d::AlphaPlane* Alpha() const override {
    return alpha_ ? &*alpha_ : nullptr;
  }
  bool Write(PictureFormat format, const std::string& path,
             ScratchFile& scratch, std::string& error) const override;

 private:
  void ShowBackgroundOnly();

  bool fixY2_;
  PictureSize size_;
  ModernLook look_;
  ModernAim aim_;  // of the last frame, its window set when it has one
  bool pictureWindow_;
  bool fit_;
  bool strict_;
  bool vector_;
  std::function<void(std::int64_t)> onPointsDone_;
  graph3d::FrameBuffer picture_;
  std::optional<graph3d::AlphaPlane> alpha_;  // with a transparent background
  // What the last frame showed, for a vector file: no surface when it
  // shows the background only.
  const graph3d::Surface* shown_ = nullptr;
  ModernCamera camera_;
  std::optional<graph3d::Surface> surface_;
  ShownHeights heights_;  // the kept surface's
  SurfaceNormals normals_;  // the kept surface's, for smooth light
  // The texts and parameters the kept surface was made from.
  std::string surfaceFields_;
};

}  // namespace persplot::cli
