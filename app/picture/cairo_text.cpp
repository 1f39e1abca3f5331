/*
 * Measures, outlines and rasterises single lines of text with cairo. UseLabelFont gives each
 * context the same font settings, and MeasureLabel and LabelOrigin turn a centre into the start of
 * the baseline, so that LabelOutline and DrawLabel place a text alike. Measuring and outlining
 * share one context per thread, whose font and path outlast a call; each user therefore sets the
 * font first, and LabelOutline clears the path before and after its work.
 */
#include "app/picture/cairo_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace persplot {
namespace {

// The height of DejaVu Sans's digits, in ems.
constexpr double kDigitHeight = 0.729;

// A surface to measure on and to take outlines from: one without bounds,
// for a bounded one leaves out the letters that fall outside it.
class Measurer {
 public:
  Measurer()
      : surface_(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr)),
        cairo_(cairo_create(surface_)) {}
  ~Measurer() {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
  }
  Measurer(const Measurer&) = delete;
  Measurer& operator=(const Measurer&) = delete;
  // A measuring context of the calling thread's own.
  static cairo_t* ForThisThread() {
    // Built at a thread's first call and destroyed when the thread ends, so no lock is needed and
    // callers must not destroy the context they get.
    thread_local Measurer measurer;
    return measurer.cairo_;
  }

 private:
  // Must stay declared before cairo_: members are initialised in this order, and cairo_create
  // needs the surface.
  cairo_surface_t* surface_;
  cairo_t* cairo_;
};

}  // namespace

void UseLabelFont(cairo_t* cairo, double size) {
  cairo_select_font_face(cairo, kLabelFont, CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cairo, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cairo, options);
  cairo_font_options_destroy(options);
}

graph3d::TextSize MeasureLabel(const std::string& text, double size) {
  cairo_t* cairo = Measurer::ForThisThread();
  UseLabelFont(cairo, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cairo, text.c_str(), &extents);
  // The width is the advance, not the inked box, so spaces at the end count. The height is that of
  // digits whatever the text holds, which keeps labels of one size on a common baseline.
  return {extents.x_advance, kDigitHeight * size};
}

graph3d::PicturePoint LabelOrigin(graph3d::PicturePoint centre,
                                  graph3d::TextSize size) {
  // v grows downwards, so the baseline lies half the digit height below the centre: 3.645 pixels
  // at size 10.
  return {centre.u - size.width / 2, centre.v + size.height / 2};
}

std::vector<OutlinePiece> LabelOutline(graph3d::PicturePoint centre,
                                       const std::string& text, double size) {
  cairo_t* cairo = Measurer::ForThisThread();
  UseLabelFont(cairo, size);
  const graph3d::PicturePoint origin =
      LabelOrigin(centre, MeasureLabel(text, size));
  cairo_new_path(cairo);
  cairo_move_to(cairo, origin.u, origin.v);
  cairo_text_path(cairo, text.c_str());
  cairo_path_t* path = cairo_copy_path(cairo);
  cairo_new_path(cairo);
  std::vector<OutlinePiece> outline;
  // An element's length counts its header and its points, so adding it leads to the next header.
  // If copying the path failed, the loop does not run and the outline is empty.
  for (int at = 0; path->status == CAIRO_STATUS_SUCCESS && at < path->num_data;
       at += path->data[at].header.length) {
    const cairo_path_data_t* data = &path->data[at];
    // data[0] is the header, so point k of the element lies at data[k + 1].
    auto point = [&](int k) {
      return graph3d::PicturePoint{data[k + 1].point.x, data[k + 1].point.y};
    };
    switch (data->header.type) {
      case CAIRO_PATH_MOVE_TO:
        outline.push_back({OutlinePiece::Kind::kMove, {point(0)}});
        break;
      case CAIRO_PATH_LINE_TO:
        outline.push_back({OutlinePiece::Kind::kLine, {point(0)}});
        break;
      case CAIRO_PATH_CURVE_TO:
        outline.push_back(
            {OutlinePiece::Kind::kCurve, {point(0), point(1), point(2)}});
        break;
      case CAIRO_PATH_CLOSE_PATH:
        outline.push_back({OutlinePiece::Kind::kClose, {}});
        break;
    }
  }
  cairo_path_destroy(path);
  return outline;
}

void DrawLabel(graph3d::FrameBuffer& picture, graph3d::PicturePoint centre,
               const std::string& text, double size, graph3d::RgbColor colour) {
  const graph3d::TextSize extent = MeasureLabel(text, size);
  const graph3d::PicturePoint origin = LabelOrigin(centre, extent);
  // A mask over the text's box with room for descenders and overhang, cut
  // to the picture.
  const double margin = 0.5 * size;
  // Rounding outwards to whole pixels lets the mask line up with the picture's pixels, while the
  // fraction in the origin survives as the text's offset within the mask.
  const double left = std::max(0.0, std::floor(origin.u - margin));
  const double top = std::max(0.0, std::floor(origin.v - size - margin));
  const double right =
      std::min<double>(picture.Width(), std::ceil(origin.u + extent.width + margin));
  const double bottom =
      std::min<double>(picture.Height(), std::ceil(origin.v + margin));
  // A box wholly beyond one side of the picture ends up with its limits equal or reversed, and no
  // mask of such a size may be created.
  if (!(left < right) || !(top < bottom)) return;
  const auto x0 = static_cast<std::int32_t>(left);
  const auto y0 = static_cast<std::int32_t>(top);
  const auto width = static_cast<std::int32_t>(right - left);
  const auto height = static_cast<std::int32_t>(bottom - top);

  cairo_surface_t* mask =
      cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cairo = cairo_create(mask);
  UseLabelFont(cairo, size);
  cairo_move_to(cairo, origin.u - left, origin.v - top);
  cairo_show_text(cairo, text.c_str());
  cairo_destroy(cairo);
  // Pending drawing must reach the memory before the bytes are read directly.
  cairo_surface_flush(mask);

  const unsigned char* coverage = cairo_image_surface_get_data(mask);
  // Rows may be padded, so the step between them is the stride and not the width.
  const int stride = cairo_image_surface_get_stride(mask);
  const std::uint8_t ink[3] = {colour.blue, colour.green, colour.red};
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* pixel = picture.ScanLine(y0 + y) + 3 * x0;
    const unsigned char* row = coverage + static_cast<std::ptrdiff_t>(y) * stride;
    for (std::int32_t x = 0; x < width; ++x, pixel += 3) {
      const int a = row[x];
      if (a == 0) continue;
      for (int c = 0; c < 3; ++c) {
        // Blends by coverage, with 127 added to round to nearest. Black ink at coverage 128 on a
        // byte of 255 gives (255 * 127 + 127) / 255 = 127; coverage 255 gives exactly the ink.
        pixel[c] = static_cast<std::uint8_t>(
            (pixel[c] * (255 - a) + ink[c] * a + 127) / 255);
      }
    }
  }
  cairo_surface_destroy(mask);
}

}  // namespace persplot
