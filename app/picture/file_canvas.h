// What the canvases of vector files share: every cell goes into the file,
// however small (a reader may zoom in), and labels are measured in the
// font they are drawn in.
#pragma once

#include <string>

#include "app/picture/cairo_text.h"
#include "graph3d/canvas.h"

namespace persplot {

class FileCanvas : public graph3d::Canvas {
 public:
  bool MayShow(const graph3d::PicturePoint*, int) const override {
    return true;
  }
  graph3d::TextSize MeasureText(const std::string& text,
                                double size) const override {
    return MeasureLabel(text, size);
  }
};

}  // namespace persplot
