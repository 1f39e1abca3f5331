#include "app/vector_canvas.h"

#include <cmath>

#include "app/cairo_text.h"

namespace persplot {
namespace {

// Neighbouring polygons are each widened by this much (in pixels) around
// their middle: a renderer that smooths each polygon's border on its own
// lets the background show through a shared edge as a faint seam, which
// an overlap this thin hides without showing itself.
constexpr double kSeamCover = 0.35;

}  // namespace

VectorCanvas::VectorCanvas(cairo_t* cairo, double lineWidth) : cairo_(cairo) {
  cairo_set_line_width(cairo_, lineWidth);
  cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
}

void VectorCanvas::SetColour(graph3d::RgbColor colour) {
  cairo_set_source_rgb(cairo_, colour.red / 255.0, colour.green / 255.0,
                       colour.blue / 255.0);
}

void VectorCanvas::FillPolygon(const graph3d::PicturePoint* corners, int count,
                               graph3d::RgbColor colour) {
  if (count < 3) return;
  double u = 0.0, v = 0.0;
  for (int k = 0; k < count; ++k) {
    u += corners[k].u;
    v += corners[k].v;
  }
  u /= count;
  v /= count;
  for (int k = 0; k < count; ++k) {
    double du = corners[k].u - u;
    double dv = corners[k].v - v;
    const double length = std::hypot(du, dv);
    const double grow = length > 0.0 ? kSeamCover / length : 0.0;
    du *= 1.0 + grow;
    dv *= 1.0 + grow;
    if (k == 0) {
      cairo_move_to(cairo_, u + du, v + dv);
    } else {
      cairo_line_to(cairo_, u + du, v + dv);
    }
  }
  cairo_close_path(cairo_);
  SetColour(colour);
  cairo_fill(cairo_);
}

void VectorCanvas::StrokeLine(graph3d::PicturePoint from,
                              graph3d::PicturePoint to,
                              graph3d::RgbColor colour) {
  cairo_move_to(cairo_, from.u, from.v);
  cairo_line_to(cairo_, to.u, to.v);
  SetColour(colour);
  cairo_stroke(cairo_);
}

graph3d::TextSize VectorCanvas::MeasureText(const std::string& text,
                                            double size) const {
  return MeasureLabel(text, size);
}

void VectorCanvas::DrawText(graph3d::PicturePoint centre,
                            const std::string& text, double size,
                            graph3d::RgbColor colour) {
  UseLabelFont(cairo_, size);
  const graph3d::PicturePoint origin =
      LabelOrigin(centre, MeasureLabel(text, size));
  cairo_move_to(cairo_, origin.u, origin.v);
  SetColour(colour);
  cairo_show_text(cairo_, text.c_str());
  cairo_new_path(cairo_);
}

}  // namespace persplot
