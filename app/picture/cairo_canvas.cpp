#include "app/picture/cairo_canvas.h"

#include <algorithm>
#include <cstdint>

#include "app/picture/cairo_text.h"
#include "app/picture/seam_cover.h"

namespace persplot {
namespace {

constexpr double kSmallestShading = 3.0;  // pixels across or down

// Colours a step apart in each channel at most: a difference no eye sees
// on a page, whereas each fill of its own costs cairo about a kilobyte
// until the page ends.
bool AlikeColours(graph3d::RgbColor a, graph3d::RgbColor b) {
  const auto near = [](std::uint8_t p, std::uint8_t q) {
    return (p > q ? p - q : q - p) <= 1;
  };
  return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue);
}

}  // namespace

CairoCanvas::CairoCanvas(cairo_t* cairo, double lineWidth) : cairo_(cairo) {
  cairo_set_line_width(cairo_, lineWidth);
  cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
}

CairoCanvas::~CairoCanvas() { FillWaiting(); }

void CairoCanvas::FillWaiting() {
  if (!waiting_) return;
  SetColour(waitingColour_);
  cairo_fill(cairo_);
  waiting_ = false;
}

void CairoCanvas::SetColour(graph3d::RgbColor colour) {
  cairo_set_source_rgb(cairo_, colour.red / 255.0, colour.green / 255.0,
                       colour.blue / 255.0);
}

void CairoCanvas::FillPolygon(const graph3d::PicturePoint* corners, int count,
                               graph3d::RgbColor colour) {
  CoverSeams(corners, count, covered_);
  if (covered_.empty()) return;
  if (!(waiting_ && AlikeColours(colour, waitingColour_))) FillWaiting();
  // All polygons of a path turn the same way, so that under the nonzero
  // rule where two overlap is filled, not cut out.
  double twiceArea = 0.0;
  for (std::size_t k = 0; k < covered_.size(); ++k) {
    const graph3d::PicturePoint& a = covered_[k];
    const graph3d::PicturePoint& b = covered_[(k + 1) % covered_.size()];
    twiceArea += a.u * b.v - b.u * a.v;
  }
  if (twiceArea < 0.0) std::reverse(covered_.begin(), covered_.end());
  // The fill closes each polygon itself; cairo_close_path would write the
  // first corner again.
  cairo_move_to(cairo_, covered_[0].u, covered_[0].v);
  for (std::size_t k = 1; k < covered_.size(); ++k) {
    cairo_line_to(cairo_, covered_[k].u, covered_[k].v);
  }
  // The run keeps its first colour, so that a slow gradient does not
  // drift along it.
  if (!waiting_) waitingColour_ = colour;
  waiting_ = true;
}

void CairoCanvas::FillShadedTriangle(const graph3d::PicturePoint* corners,
                                     const graph3d::RgbColor* colours) {
  // The seams' cover first, in the corners' mean (the pattern ends at the
  // triangle's sides), then the triangle shaded by the file's own mesh;
  // a triangle of a pixel or two shows no shading, and a mesh of its own
  // would cost the file twenty times a polygon.
  graph3d::Canvas::FillShadedTriangle(corners, colours);
  const auto [left, right] =
      std::minmax({corners[0].u, corners[1].u, corners[2].u});
  const auto [top, bottom] =
      std::minmax({corners[0].v, corners[1].v, corners[2].v});
  if (right - left < kSmallestShading && bottom - top < kSmallestShading) {
    return;
  }
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  cairo_mesh_pattern_begin_patch(mesh);
  cairo_mesh_pattern_move_to(mesh, corners[0].u, corners[0].v);
  cairo_mesh_pattern_line_to(mesh, corners[1].u, corners[1].v);
  cairo_mesh_pattern_line_to(mesh, corners[2].u, corners[2].v);
  for (unsigned k = 0; k < 3; ++k) {
    cairo_mesh_pattern_set_corner_color_rgb(mesh, k, colours[k].red / 255.0,
                                            colours[k].green / 255.0,
                                            colours[k].blue / 255.0);
  }
  cairo_mesh_pattern_end_patch(mesh);
  FillWaiting();
  cairo_move_to(cairo_, corners[0].u, corners[0].v);
  cairo_line_to(cairo_, corners[1].u, corners[1].v);
  cairo_line_to(cairo_, corners[2].u, corners[2].v);
  cairo_set_source(cairo_, mesh);
  cairo_fill(cairo_);
  cairo_pattern_destroy(mesh);
}

void CairoCanvas::StrokeLine(graph3d::PicturePoint from,
                              graph3d::PicturePoint to,
                              graph3d::RgbColor colour) {
  FillWaiting();
  cairo_move_to(cairo_, from.u, from.v);
  cairo_line_to(cairo_, to.u, to.v);
  SetColour(colour);
  cairo_stroke(cairo_);
}

void CairoCanvas::DrawText(graph3d::PicturePoint centre,
                            const std::string& text, double size,
                            graph3d::RgbColor colour) {
  FillWaiting();
  UseLabelFont(cairo_, size);
  const graph3d::PicturePoint origin =
      LabelOrigin(centre, MeasureLabel(text, size));
  cairo_move_to(cairo_, origin.u, origin.v);
  SetColour(colour);
  cairo_show_text(cairo_, text.c_str());
  cairo_new_path(cairo_);
}

}  // namespace persplot
