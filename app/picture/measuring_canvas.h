// A canvas that measures text as the picture's canvases draw it, and draws
// nothing: for laying out a picture before it is drawn.
#pragma once

#include <string>

#include "app/picture/cairo_text.h"
#include "graph3d/canvas.h"

namespace persplot {

class MeasuringCanvas : public graph3d::Canvas {
 public:
  void FillPolygon(const graph3d::PicturePoint*, int,
                   graph3d::RgbColor) override {}
  void StrokeLine(graph3d::PicturePoint, graph3d::PicturePoint,
                  graph3d::RgbColor) override {}
  graph3d::TextSize MeasureText(const std::string& text,
                                double size) const override {
    return MeasureLabel(text, size);
  }
};

}  // namespace persplot
