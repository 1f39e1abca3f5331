// The axes box: the box over the domain from the lowest to the highest
// height, with ticks at round numbers on three of its outer edges and the
// axes' names, as a picture of a surface needs to be read.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "graph3d/box_space.h"
#include "graph3d/canvas.h"
#include "graph3d/types.h"
#include "graph3d/view.h"

namespace graph3d {

struct AxesStyle {
  RgbColor line{64, 64, 64};
  RgbColor text{0, 0, 0};
  double fontSize = 13.0;  // pixels
  // The axes' names, each written with what its numbers are read with
  // (AxisTitle); an empty one is left out where they need nothing.
  std::array<std::string, 3> names{"x", "y", "z"};
};

// An edge of the box, and whether the box itself hides it from the eye:
// whether both faces that meet at it turn their back to the eye.
struct BoxEdge {
  Point3 from;
  Point3 to;
  bool hidden = false;
};

struct AxesTick {
  PicturePoint from;  // on the edge
  PicturePoint to;    // outside the box
};

struct AxesLabel {
  PicturePoint centre;
  std::string text;
  TextSize size;
  // The point on the box the label belongs to: it keeps its distance from
  // it in pixels at any scale.
  PicturePoint anchor;
};

struct AxesLayout {
  BoxEdge edges[12];
  // The edge that carries each axis's ticks, -1 for none.
  int tickEdge[3] = {-1, -1, -1};
  std::vector<AxesTick> ticks;
  // The numbers and the names x, y and z; a label that would overlap one
  // placed before it is left out, into `dropped`.
  std::vector<AxesLabel> labels;
  std::vector<AxesLabel> dropped;
};

// Where everything of the box goes in this view. An axis's ticks sit on the
// edge parallel to it that lies on the box's outline and lowest in the
// picture (for z: leftmost), and point away from the box along the other
// horizontal axis (for z: both), or straight out from the edge where that
// way runs nearly along it, so that they and their numbers stand outside
// the box; failing such an edge, on a seen one; an axis whose
// edges are all hidden (z seen from straight above) has none. The canvas
// measures the labels; nothing is drawn.
AxesLayout LayOutAxes(const View& view, const AxesBox& box,
                      const AxesStyle& style, const Canvas& canvas);

// The edges that the box hides, to be drawn before what it holds.
void PaintHiddenEdges(const View& view, const AxesLayout& layout,
                      const AxesStyle& style, Canvas& canvas);

// The other edges, the ticks and the labels, to be drawn after what the box
// holds.
void PaintVisibleAxes(const View& view, const AxesLayout& layout,
                      const AxesStyle& style, Canvas& canvas);

// The part of the picture plane that the box's corners in front of the eye,
// the ticks and the labels, dropped ones included, cover, without cutting at
// the picture's border: what the same view shows at any scale, as which
// labels overlap depends on it. `found` is false when nothing is in front of
// the eye.
PictureRect AxesExtent(const View& view, const AxesLayout& layout, bool& found);

}  // namespace graph3d
