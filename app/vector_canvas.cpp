#include "app/vector_canvas.h"

#include <cmath>

#include "app/cairo_text.h"

namespace persplot {
namespace {

// Each polygon's edges are moved out by this much (in pixels): a renderer
// that smooths each polygon's border on its own lets what lies behind show
// through an edge that two polygons share, as a faint seam, which an
// overlap this thin hides without showing itself.
constexpr double kSeamCover = 0.3;
// A corner moves at most this many times as far, so that a sliver does not
// grow a spike.
constexpr double kLongestMiter = 3.0;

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
  // The polygon's turn (twice its area, signed) says which side is out.
  double area = 0.0;
  for (int k = 0; k < count; ++k) {
    const graph3d::PicturePoint a = corners[k], b = corners[(k + 1) % count];
    area += a.u * b.v - b.u * a.v;
  }
  const double out = area > 0.0 ? 1.0 : -1.0;
  // Each edge's outward normal of unit length (0 for an edge of no length).
  auto normal = [&](int k) {
    const graph3d::PicturePoint a = corners[k], b = corners[(k + 1) % count];
    const double du = b.u - a.u, dv = b.v - a.v;
    const double length = std::hypot(du, dv);
    if (!(length > 0.0)) return graph3d::PicturePoint{0.0, 0.0};
    return graph3d::PicturePoint{out * dv / length, -out * du / length};
  };
  for (int k = 0; k < count; ++k) {
    // Each corner moved so that both its edges move out by kSeamCover: by
    // (n1 + n2) / (1 + n1.n2), shortened at sharp corners.
    const graph3d::PicturePoint n1 = normal((k + count - 1) % count);
    const graph3d::PicturePoint n2 = normal(k);
    const double bend = 1.0 + n1.u * n2.u + n1.v * n2.v;
    double mu = n1.u + n2.u, mv = n1.v + n2.v;
    if (bend > 1e-9) {
      mu /= bend;
      mv /= bend;
    }
    const double length = std::hypot(mu, mv);
    if (length > kLongestMiter) {
      mu *= kLongestMiter / length;
      mv *= kLongestMiter / length;
    }
    const double u = corners[k].u + kSeamCover * mu;
    const double v = corners[k].v + kSeamCover * mv;
    if (k == 0) {
      cairo_move_to(cairo_, u, v);
    } else {
      cairo_line_to(cairo_, u, v);
    }
  }
  // A fill closes the path itself; cairo_close_path would write the first
  // corner again.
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
