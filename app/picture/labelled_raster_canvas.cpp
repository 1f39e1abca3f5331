/*
 * Passes text to the cairo label functions, so the extents used for layout match the letters drawn
 * into the frame buffer that also takes the polygons and lines.
 */
#include "app/picture/labelled_raster_canvas.h"

#include "app/picture/cairo_text.h"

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
