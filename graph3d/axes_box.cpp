#include "graph3d/axes_box.h"

#include <algorithm>
#include <cmath>

#include "graph3d/clip.h"
#include "graph3d/nice_ticks.h"
#include "graph3d/tick_labels.h"

namespace graph3d {
namespace {

// Lengths in units of the font size.
constexpr double kTickLength = 0.5;
constexpr double kLabelGap = 0.3;
constexpr double kLabelPadding = 0.15;  // kept free around each label
// A step along an axis this fraction of the box's extent shows the
// direction that axis takes in the picture.
constexpr double kProbe = 1e-3;
// The largest cosine between the way out from an edge and the edge itself:
// closer to the edge's own direction (an edge at the eye's height, seen
// along the face it bounds), ticks and numbers would lie on the edge, so
// they stand straight out from it instead.
constexpr double kMostAlongEdge = 0.9;

const char* const kAxisNames[3] = {"x", "y", "z"};

double Coordinate(const Point3& p, int axis) {
  return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

void SetCoordinate(Point3& p, int axis, double value) {
  (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
}

// Whether the eye sees the outer side of the face at the low (side 0) or
// high (side 1) end of an axis.
bool FaceFrontsEye(const View& view, const AxesBox& box, int axis, int side) {
  return side == 1 ? view.EyeBeyond(axis, box.high[axis], true)
                   : view.EyeBeyond(axis, box.low[axis], false);
}

// Edge a * 4 + k runs along axis a; the other two axes, in the order
// (a + 1) % 3, (a + 2) % 3, are at their high ends where bits 1 and 0 of k
// are set.
struct EdgeSides {
  int axis;
  int other[2];
  int side[2];
};

EdgeSides SidesOf(int edge) {
  const int axis = edge / 4;
  return {axis, {(axis + 1) % 3, (axis + 2) % 3}, {(edge >> 1) & 1, edge & 1}};
}

bool InFront(const View& view, Point3 p, PicturePoint& q) {
  const CameraPoint c = view.ToCamera(p);
  if (!(c.w >= view.NearDepth())) return false;
  q = view.ToPicture(c);
  return std::isfinite(q.u) && std::isfinite(q.v);
}

// The direction in the picture, of unit length, that leads from p away
// from the box along the other horizontal axis for x and y, along both for
// z; when that does not show (the eye looks along it), away from the box's
// middle.
PicturePoint OutwardAlongAxes(const View& view, const AxesBox& box,
                              const EdgeSides& e, Point3 p, PicturePoint at,
                              PicturePoint middle) {
  Point3 probe = p;
  for (int k = 0; k < 2; ++k) {
    const int axis = e.other[k];
    if (axis == 2) continue;
    const double step = kProbe * (box.high[axis] - box.low[axis]);
    SetCoordinate(probe, axis,
                  Coordinate(p, axis) + (e.side[k] == 1 ? step : -step));
  }
  PicturePoint there;
  double du = 0.0, dv = 0.0;
  if (InFront(view, probe, there)) {
    du = there.u - at.u;
    dv = there.v - at.v;
  }
  double length = std::hypot(du, dv);
  if (!(length > 1e-9) || !std::isfinite(length)) {
    du = at.u - middle.u;
    dv = at.v - middle.v;
    length = std::hypot(du, dv);
    if (!(length > 1e-9) || !std::isfinite(length)) return {0.0, 1.0};
  }
  return {du / length, dv / length};
}

// The unit direction in the picture of a step from p along `axis`; false
// when it does not show.
bool DirectionOf(const View& view, const AxesBox& box, int axis, Point3 p,
                 PicturePoint at, PicturePoint& direction) {
  Point3 probe = p;
  SetCoordinate(probe, axis,
                Coordinate(p, axis) + kProbe * (box.high[axis] - box.low[axis]));
  PicturePoint there;
  if (!InFront(view, probe, there)) return false;
  const double du = there.u - at.u, dv = there.v - at.v;
  const double length = std::hypot(du, dv);
  if (!(length > 1e-9) || !std::isfinite(length)) return false;
  direction = {du / length, dv / length};
  return true;
}

// Straight out from an edge running along `along`, on the side away from
// the box's middle.
PicturePoint AcrossEdge(PicturePoint along, PicturePoint at,
                        PicturePoint middle) {
  const PicturePoint across{-along.v, along.u};
  const bool towardMiddle =
      (at.u - middle.u) * across.u + (at.v - middle.v) * across.v < 0.0;
  return towardMiddle ? PicturePoint{-across.u, -across.v} : across;
}

// The direction in the picture, of unit length, that leads from p away
// from the box: along the other horizontal axis for x and y, along both
// for z. When that direction does not show (the eye looks along it), away
// from the box's middle; when it runs nearly along the edge, straight out
// from the edge.
PicturePoint Outward(const View& view, const AxesBox& box, const EdgeSides& e,
                     Point3 p, PicturePoint at, PicturePoint middle) {
  const PicturePoint out = OutwardAlongAxes(view, box, e, p, at, middle);
  PicturePoint along;
  if (DirectionOf(view, box, e.axis, p, at, along) &&
      std::fabs(out.u * along.u + out.v * along.v) > kMostAlongEdge) {
    return AcrossEdge(along, at, middle);
  }
  return out;
}

// How far a label of this size reaches along the unit direction d.
double Reach(PicturePoint d, TextSize size) {
  return std::fabs(d.u) * size.width + std::fabs(d.v) * size.height;
}

PictureRect RectOf(const AxesLabel& label) {
  return {label.centre.u - label.size.width / 2,
          label.centre.v - label.size.height / 2,
          label.centre.u + label.size.width / 2,
          label.centre.v + label.size.height / 2};
}

bool Within(const PictureRect& inner, const PictureRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right &&
         inner.top >= outer.top && inner.bottom <= outer.bottom;
}

class LabelPlacer {
 public:
  LabelPlacer(std::vector<AxesLabel>& labels, std::vector<AxesLabel>& dropped,
              double padding)
      : labels_(labels), dropped_(dropped), padding_(padding) {}

  void Place(const AxesLabel& label) {
    const PictureRect r = RectOf(label);
    for (const AxesLabel& other : labels_) {
      const PictureRect o = RectOf(other);
      if (r.left < o.right + padding_ && o.left < r.right + padding_ &&
          r.top < o.bottom + padding_ && o.top < r.bottom + padding_) {
        dropped_.push_back(label);
        return;
      }
    }
    labels_.push_back(label);
  }

 private:
  std::vector<AxesLabel>& labels_;
  std::vector<AxesLabel>& dropped_;
  double padding_;
};

// The rank of an edge as the carrier of its axis's ticks: on the outline
// best, then seen; a hidden edge (0) carries none, as its ticks would be
// drawn over what hides it.
int Rank(const View& view, const AxesBox& box, int edge) {
  const EdgeSides e = SidesOf(edge);
  const bool first = FaceFrontsEye(view, box, e.other[0], e.side[0]);
  const bool second = FaceFrontsEye(view, box, e.other[1], e.side[1]);
  if (first != second) return 2;
  return first ? 1 : 0;
}

int ChooseTickEdge(const View& view, const AxesBox& box,
                   const AxesLayout& layout, int axis) {
  int best = -1;
  int bestRank = -1;
  double bestPlace = 0.0;
  double bestSecond = 0.0;
  for (int k = 0; k < 4; ++k) {
    const int edge = axis * 4 + k;
    const BoxEdge& b = layout.edges[edge];
    PicturePoint middle;
    if (!InFront(view,
                 {(b.from.x + b.to.x) / 2, (b.from.y + b.to.y) / 2,
                  (b.from.z + b.to.z) / 2},
                 middle)) {
      continue;
    }
    const int rank = Rank(view, box, edge);
    if (rank == 0) continue;
    // Lowest in the picture for x and y, leftmost for z; where two edges
    // tie (seen straight from above), leftmost, respectively lowest, so
    // that the choice does not hang on rounding.
    const double place = axis == 2 ? -middle.u : middle.v;
    const double second = axis == 2 ? middle.v : -middle.u;
    const double tie = 1e-9 * (std::fabs(place) + std::fabs(bestPlace) + 1.0);
    const bool better =
        best < 0 || rank > bestRank ||
        (rank == bestRank &&
         (place > bestPlace + tie ||
          (place >= bestPlace - tie && second > bestSecond)));
    if (better) {
      best = edge;
      bestRank = rank;
      bestPlace = place;
      bestSecond = second;
    }
  }
  return best;
}

PicturePoint Along(PicturePoint p, PicturePoint d, double distance) {
  return {p.u + d.u * distance, p.v + d.v * distance};
}

void Stroke(const View& view, Point3 from, Point3 to, RgbColor colour,
            Canvas& canvas) {
  CameraPoint a = view.ToCamera(from);
  CameraPoint b = view.ToCamera(to);
  if (!ClipSegment(a, b, view.ClipPlanes(), View::kClipPlanes)) return;
  canvas.StrokeLine(view.ToPlotArea(a), view.ToPlotArea(b), colour);
}

}  // namespace

AxesLayout LayOutAxes(const View& view, const AxesBox& box,
                      const AxesStyle& style, const Canvas& canvas) {
  AxesLayout layout;
  for (int edge = 0; edge < 12; ++edge) {
    const EdgeSides e = SidesOf(edge);
    Point3 from;
    for (int k = 0; k < 2; ++k) {
      const int axis = e.other[k];
      SetCoordinate(from, axis, e.side[k] == 1 ? box.high[axis] : box.low[axis]);
    }
    Point3 to = from;
    SetCoordinate(from, e.axis, box.low[e.axis]);
    SetCoordinate(to, e.axis, box.high[e.axis]);
    layout.edges[edge] = {from, to, Rank(view, box, edge) == 0};
  }

  PicturePoint middle;
  if (!InFront(view,
               {(box.low[0] + box.high[0]) / 2, (box.low[1] + box.high[1]) / 2,
                (box.low[2] + box.high[2]) / 2},
               middle)) {
    middle = {view.Width() / 2.0, view.Height() / 2.0};
  }
  const double font = style.fontSize;
  const double tick = kTickLength * font;
  const double gap = kLabelGap * font;
  LabelPlacer placer(layout.labels, layout.dropped, kLabelPadding * font);

  std::vector<AxesLabel> numbers;
  for (int axis = 0; axis < 3; ++axis) {
    const int edge = ChooseTickEdge(view, box, layout, axis);
    layout.tickEdge[axis] = edge;
    if (edge < 0) continue;
    const EdgeSides e = SidesOf(edge);
    const BoxEdge& b = layout.edges[edge];
    const Ticks ticks = NiceTicks(box.low[axis], box.high[axis]);
    const TickLabels labels = LabelTicks(ticks);
    const std::vector<std::string>& texts = labels.texts;
    double widest = 0.0;  // the numbers' reach from the ticks' ends
    PicturePoint middleOfEdge;
    Point3 centre = b.from;
    SetCoordinate(centre, axis, (box.low[axis] + box.high[axis]) / 2);
    const bool middleShows = InFront(view, centre, middleOfEdge);
    const PicturePoint nameDirection =
        middleShows ? Outward(view, box, e, centre, middleOfEdge, middle)
                    : PicturePoint{0.0, 1.0};
    for (std::size_t k = 0; k < ticks.values.size(); ++k) {
      Point3 p = b.from;
      SetCoordinate(p, axis, ticks.values[k]);
      PicturePoint at;
      if (!InFront(view, p, at)) continue;
      const PicturePoint d = Outward(view, box, e, p, at, middle);
      layout.ticks.push_back({at, Along(at, d, tick)});
      const TextSize size = canvas.MeasureText(texts[k], font);
      numbers.push_back(
          {Along(at, d, tick + gap + Reach(d, size) / 2), texts[k], size, at});
      widest = std::max(widest, Reach(nameDirection, size));
    }
    if (!middleShows) continue;
    const std::string title =
        AxisTitle(style.names[axis], kAxisNames[axis], labels);
    if (title.empty()) continue;
    const TextSize nameSize = canvas.MeasureText(title, font);
    const double reach = tick + gap + (widest > 0.0 ? widest + gap : 0.0) +
                         Reach(nameDirection, nameSize) / 2;
    AxesLabel name{Along(middleOfEdge, nameDirection, reach), title, nameSize,
                   middleOfEdge};
    PicturePoint top;
    if (axis == 2 && !Within(RectOf(name), view.PlotArea()) &&
        InFront(view, b.to, top)) {
      // A long name of z, beside the numbers, would leave the picture: it
      // stands above the edge's top end, ending there, as gnuplot's zlabel.
      const PictureRect area = view.PlotArea();
      name.centre = {std::max(top.u - nameSize.width / 2,
                              area.left + nameSize.width / 2),
                     top.v - nameSize.height - gap};
      name.anchor = top;
    }
    placer.Place(name);
  }
  for (const AxesLabel& number : numbers) placer.Place(number);
  return layout;
}

void PaintHiddenEdges(const View& view, const AxesLayout& layout,
                      const AxesStyle& style, Canvas& canvas) {
  for (const BoxEdge& edge : layout.edges) {
    if (edge.hidden) Stroke(view, edge.from, edge.to, style.line, canvas);
  }
}

void PaintVisibleAxes(const View& view, const AxesLayout& layout,
                      const AxesStyle& style, Canvas& canvas) {
  for (const BoxEdge& edge : layout.edges) {
    if (!edge.hidden) Stroke(view, edge.from, edge.to, style.line, canvas);
  }
  for (AxesTick tick : layout.ticks) {
    if (ClipToRect(tick.from, tick.to, view.PlotArea())) {
      canvas.StrokeLine(tick.from, tick.to, style.line);
    }
  }
  for (const AxesLabel& label : layout.labels) {
    canvas.DrawText(label.centre, label.text, style.fontSize, style.text);
  }
}

PictureRect AxesExtent(const View& view, const AxesLayout& layout,
                       bool& found) {
  PictureRect extent{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  auto add = [&](PicturePoint p) {
    extent.left = std::min(extent.left, p.u);
    extent.right = std::max(extent.right, p.u);
    extent.top = std::min(extent.top, p.v);
    extent.bottom = std::max(extent.bottom, p.v);
  };
  for (const BoxEdge& edge : layout.edges) {
    PicturePoint p;
    if (InFront(view, edge.from, p)) add(p);
    if (InFront(view, edge.to, p)) add(p);
  }
  for (const AxesTick& tick : layout.ticks) add(tick.to);
  for (const auto* labels : {&layout.labels, &layout.dropped}) {
    for (const AxesLabel& label : *labels) {
      const PictureRect r = RectOf(label);
      add({r.left, r.top});
      add({r.right, r.bottom});
    }
  }
  found = extent.left <= extent.right;
  return extent;
}

}  // namespace graph3d
