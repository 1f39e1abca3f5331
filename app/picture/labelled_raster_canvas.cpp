#include "app/picture_canvas.h"

#include "app/cairo_text.h"

namespace persplot {

graph3d::TextSize LabelledRasterCanvas::MeasureText(const std::string& text,
                                                    double size) const {
  return MeasureLabel(text, size);
}

void LabelledRasterCanvas::DrawText(graph3d::PicturePoint centre,
                                    const std::string& text, double size,
                                    graph3d::RgbColor colour) {
  DrawLabel(picture_, centre, text, size, colour);
}

}  // namespace persplot

namespace persplot {

graph3d::TextSize MeasuringCanvas::MeasureText(const std::string& text,
                                               double size) const {
  return MeasureLabel(text, size);
}

}  // namespace persplot
