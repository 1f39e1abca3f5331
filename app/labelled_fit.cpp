#include "app/labelled_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/colour_bar.h"
#include "app/modern_content.h"
#include "app/picture_canvas.h"
#include "graph3d/axes_box.h"

namespace persplot {
namespace {

// The free border around everything, as a share of the picture's smaller
// side.
constexpr double kBorder = 0.03;

// A part of the eye's plane in plane coordinates (t up).
struct PlaneExtent {
  double left = HUGE_VAL;
  double right = -HUGE_VAL;
  double bottom = HUGE_VAL;
  double top = -HUGE_VAL;

  void Add(const graph3d::View& view, graph3d::Point3 p) {
    const graph3d::CameraPoint c = view.ToCamera(p);
    if (!(c.w >= view.NearDepth())) return;
    double s, t;
    view.PlaneCoordinates(c, s, t);
    if (!std::isfinite(s) || !std::isfinite(t)) return;
    left = std::min(left, s);
    right = std::max(right, s);
    bottom = std::min(bottom, t);
    top = std::max(top, t);
  }
  bool Empty() const { return !(left <= right); }
};

// Pixel margins needed beyond the extent on each side, and the right edge
// that the content must keep left of.
struct Margins {
  double left = 0.0;
  double right = 0.0;
  double top = 0.0;
  double bottom = 0.0;
  double rightEdge = 0.0;
};

// A window that shows the extent at `scale` pixels per unit, `margins`
// pixels beyond it on each side, centred in what is left.
graph3d::PictureWindow Place(const PlaneExtent& e, double scale,
                             const Margins& m, PictureSize size) {
  const double extraU =
      m.rightEdge - ((e.right - e.left) * scale + m.left + m.right);
  const double extraV =
      size.height - ((e.top - e.bottom) * scale + m.top + m.bottom);
  graph3d::PictureWindow window;
  window.X1 = e.left - (m.left + extraU / 2) / scale;
  window.X2 = window.X1 + size.width / scale;
  window.Y2 = e.top + (m.top + extraV / 2) / scale;
  window.Y1 = window.Y2 - size.height / scale;
  return window;
}

// Pixels per unit that fit the extent into the room, along the tighter
// axis.
double ScaleFor(const PlaneExtent& e, double roomU, double roomV) {
  const double across = e.right - e.left;
  const double up = e.top - e.bottom;
  double scale = std::numeric_limits<double>::infinity();
  if (across > 0.0) scale = std::min(scale, roomU / across);
  if (up > 0.0) scale = std::min(scale, roomV / up);
  if (std::isinf(scale)) scale = std::min(roomU, roomV);  // a single point
  return scale;
}

}  // namespace

graph3d::PictureWindow FitLabelledWindow(const graph3d::Surface& surface,
                                         const ModernCamera& camera,
                                         const graph3d::PictureWindow& window,
                                         PictureSize size,
                                         const ModernLook& look) {
  const graph3d::View plane = MakeView(camera, window, size);
  PlaneExtent extent;
  const graph3d::Lattice& lattice = surface.Grid();
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) {
    for (std::int32_t i = 0; i < lattice.PointsX(); ++i) {
      if (surface.Defined(i, j)) extent.Add(plane, surface.PointAt(i, j));
    }
  }
  graph3d::AxesBox box;
  const bool axes = look.axes && AxesBoxOf(surface, box);
  if (axes) {
    for (int corner = 0; corner < 8; ++corner) {
      extent.Add(plane, {corner & 1 ? box.high[0] : box.low[0],
                         corner & 2 ? box.high[1] : box.low[1],
                         corner & 4 ? box.high[2] : box.low[2]});
    }
  }
  if (extent.Empty()) return window;

  const double font = LabelSize(size);
  const MeasuringCanvas measure;
  Margins margins;
  margins.rightEdge = size.width;
  double low = 0.0, high = 0.0;
  if (look.colouring == Colouring::kHeight &&
      CellHeightRange(surface, low, high)) {
    margins.rightEdge =
        LayOutColourBar(size.width, size.height, low, high, font, measure)
            .zoneLeft;
  }
  const double border = kBorder * std::min(margins.rightEdge, double(size.height));

  if (axes) {
    // The labels' reach beyond the box, in pixels, is the same at every
    // scale with the same proportions: measure it at a first fit.
    const double first = ScaleFor(extent, size.width, size.height);
    const graph3d::PictureWindow trial =
        Place(extent, first, {0, 0, 0, 0, double(size.width)}, size);
    const graph3d::View view = MakeView(camera, trial, size);
    graph3d::AxesStyle style;
    style.fontSize = font;
    const graph3d::AxesLayout layout =
        graph3d::LayOutAxes(view, box, style, measure);
    bool found = false;
    const graph3d::PictureRect reach = graph3d::AxesExtent(view, layout, found);
    if (found) {
      const double left = (extent.left - trial.X1) * first;
      const double right = (extent.right - trial.X1) * first;
      const double top = (trial.Y2 - extent.top) * first;
      const double bottom = (trial.Y2 - extent.bottom) * first;
      margins.left = std::max(0.0, left - reach.left);
      margins.right = std::max(0.0, reach.right - right);
      margins.top = std::max(0.0, top - reach.top);
      margins.bottom = std::max(0.0, reach.bottom - bottom);
    }
  }
  const double roomU =
      margins.rightEdge - margins.left - margins.right - 2 * border;
  const double roomV = size.height - margins.top - margins.bottom - 2 * border;
  if (!(roomU > 0.0) || !(roomV > 0.0)) {
    return FitWindow(surface, camera, window, size);  // no room for labels
  }
  return Place(extent, ScaleFor(extent, roomU, roomV), margins, size);
}

}  // namespace persplot
