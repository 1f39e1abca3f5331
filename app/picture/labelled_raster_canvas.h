// The modern picture's raster canvas: the frame buffer's polygons and lines
// with text in a real font.
#pragma once

#include <string>

#include "graph3d/canvas.h"

namespace persplot {

class LabelledRasterCanvas : public graph3d::RasterCanvas {
 public:
  LabelledRasterCanvas(graph3d::FrameBuffer& picture, int lineWidth)
      : RasterCanvas(picture, lineWidth), picture_(picture) {}
  graph3d::TextSize MeasureText(const std::string& text,
                                double size) const override;
  void DrawText(graph3d::PicturePoint centre, const std::string& text,
                double size, graph3d::RgbColor colour) override;

 private:
  graph3d::FrameBuffer& picture_;
};

}  // namespace persplot
