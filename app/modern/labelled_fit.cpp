#include "app/modern/labelled_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/modern/colour_bar.h"
#include "app/modern/modern_content.h"
#include "app/modern/modern_view.h"
#include "app/modern/picture_title.h"
#include "app/picture/measuring_canvas.h"
#include "graph3d/axes_box.h"

namespace persplot {
namespace {

// The free border around everything, as a share of the picture's smaller
// side.
constexpr double kBorder = 0.03;
constexpr int kHalvings = 60;

// Something to keep inside the picture along one of its axes: a point at
// `plane` (plane units, growing the way pixels grow) and what stands out
// from it in pixels, from `before` to `after`.
struct Span {
  double plane;
  double before;
  double after;
};

// Where the spans reach at `scale` pixels per unit: from the first pixel
// to the last, with the window's edge at 0.
struct Reach {
  double first;
  double last;
};

Reach ReachAt(const std::vector<Span>& spans, double scale) {
  Reach r{HUGE_VAL, -HUGE_VAL};
  for (const Span& s : spans) {
    r.first = std::min(r.first, s.plane * scale + s.before);
    r.last = std::max(r.last, s.plane * scale + s.after);
  }
  return r;
}

// The largest scale at which the spans take at most `room` pixels (their
// reach grows with the scale); 0 when even their pixels alone do not fit.
double LargestScale(const std::vector<Span>& spans, double room) {
  auto width = [&](double scale) {
    const Reach r = ReachAt(spans, scale);
    return r.last - r.first;
  };
  if (!(width(0.0) <= room)) return 0.0;
  double low = 0.0, high = 1.0;
  for (int k = 0; k < 2000 && width(high) <= room; ++k) high *= 2;
  for (int k = 0; k < kHalvings; ++k) {
    const double middle = (low + high) / 2;
    (width(middle) <= room ? low : high) = middle;
  }
  return low;
}

// The window's low edge, in plane units, that centres the spans at this
// scale within `room` pixels after `offset` pixels.
double LowEdge(const std::vector<Span>& spans, double scale, double offset,
               double room) {
  const Reach r = ReachAt(spans, scale);
  const double margin = offset + (room - (r.last - r.first)) / 2;
  return (r.first - margin) / scale;
}

}  // namespace

std::optional<graph3d::PictureWindow> FitLabelledWindow(
    const graph3d::Surface& surface, const ModernPlacement& placement,
    const graph3d::PictureWindow& window, PictureSize size,
    const ModernLook& look) {
  // Across: s; down: -t, so that both grow the way pixels do.
  std::vector<Span> across, down;
  const graph3d::View plane = MakeView(placement, window, size);
  graph3d::PlaneExtent extent = DefinedPointsExtent(surface, plane);
  const graph3d::AxesBox& box = placement.box;
  const bool axes = look.axes && placement.boxDrawable;
  if (axes) {
    for (int corner = 0; corner < 8; ++corner) {
      extent.Add(plane, {corner & 1 ? box.high[0] : box.low[0],
                         corner & 2 ? box.high[1] : box.low[1],
                         corner & 4 ? box.high[2] : box.low[2]});
    }
  }
  if (extent.Empty()) return window;  // nothing to show
  const double left = extent.left, right = extent.right;
  const double bottom = extent.bottom, top = extent.top;
  across.push_back({left, 0, 0});
  across.push_back({right, 0, 0});
  down.push_back({-top, 0, 0});
  down.push_back({-bottom, 0, 0});

  const double font = LabelSize(size);
  const MeasuringCanvas measure;
  // The title's strip and the colour bar's zone are kept free.
  const std::optional<TitleLayout> title = LayOutTitle(
      look.texts.title, size.width, size.height, font, measure);
  const double topEdge = title ? title->bottom : 0.0;
  double rightEdge = size.width;
  double low = 0.0, high = 0.0;
  if (look.colouring == Colouring::kHeight &&
      CellHeightRange(surface, low, high)) {
    rightEdge = LayOutColourBar(size.width, size.height, low, high, font,
                                measure, look.texts.axisNames[2], topEdge)
                    .zoneLeft;
  }
  const double border =
      kBorder * std::min(rightEdge, double(size.height) - topEdge);

  if (axes) {
    // Each label keeps its distance in pixels from its point on the box,
    // whatever the scale: lay them out once, at any window of the right
    // proportions, and take each with its point.
    const double widest = std::max(right - left, top - bottom);
    const double scale = widest > 0.0 ? size.width / widest : 1.0;
    const graph3d::PictureWindow trial{left, left + size.width / scale,
                                       top - size.height / scale, top};
    const graph3d::View view = MakeView(placement, trial, size);
    graph3d::AxesStyle style;
    style.fontSize = font;
    style.names = look.texts.axisNames;
    const graph3d::AxesLayout layout =
        graph3d::LayOutAxes(view, box, style, measure);
    for (const auto* labels : {&layout.labels, &layout.dropped}) {
      for (const graph3d::AxesLabel& label : *labels) {
        const double s = trial.X1 + label.anchor.u / scale;
        const double t = trial.Y2 - label.anchor.v / scale;
        const double du = label.centre.u - label.anchor.u;
        const double dv = label.centre.v - label.anchor.v;
        across.push_back({s, du - label.size.width / 2, du + label.size.width / 2});
        down.push_back({-t, dv - label.size.height / 2, dv + label.size.height / 2});
      }
    }
    for (const graph3d::AxesTick& tick : layout.ticks) {
      const double s = trial.X1 + tick.from.u / scale;
      const double t = trial.Y2 - tick.from.v / scale;
      const double du = tick.to.u - tick.from.u;
      const double dv = tick.to.v - tick.from.v;
      across.push_back({s, std::min(du, 0.0), std::max(du, 0.0)});
      down.push_back({-t, std::min(dv, 0.0), std::max(dv, 0.0)});
    }
  }

  const double roomU = rightEdge - 2 * border;
  const double roomV = size.height - topEdge - 2 * border;
  double scale = std::min(LargestScale(across, roomU),
                          LargestScale(down, roomV));
  if (!(scale > 0.0)) {
    // Too small a picture for the labels: the surface and the box alone,
    // clear of the colour bar; the labels are cut at the border.
    across.resize(2);
    down.resize(2);
    scale = std::min(LargestScale(across, roomU), LargestScale(down, roomV));
  }
  if (!(scale > 0.0) || !std::isfinite(scale)) return std::nullopt;
  graph3d::PictureWindow fitted;
  fitted.X1 = LowEdge(across, scale, border, roomU);
  fitted.X2 = fitted.X1 + size.width / scale;
  fitted.Y2 = -LowEdge(down, scale, topEdge + border, roomV);
  fitted.Y1 = fitted.Y2 - size.height / scale;
  return fitted;
}

}  // namespace persplot
