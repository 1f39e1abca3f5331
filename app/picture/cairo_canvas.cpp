#include "app/picture/cairo_canvas.h"

#include <algorithm>

#include "app/picture/cairo_text.h"
#include "app/picture/seam_cover.h"

namespace persplot {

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
  const bool sameColour = waiting_ && colour.red == waitingColour_.red &&
                          colour.green == waitingColour_.green &&
                          colour.blue == waitingColour_.blue;
  if (!sameColour) FillWaiting();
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
  waiting_ = true;
  waitingColour_ = colour;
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
