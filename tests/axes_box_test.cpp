// The axes box in the picture: its corners where the camera puts them, its
// hidden edges behind the surface, its labels outside it and, fitted,
// inside the picture.
#include "graph3d/axes_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "app/modern/colour_bar.h"
#include "app/modern/modern_content.h"
#include "app/modern/modern_picture.h"
#include "app/modern/window_fit.h"
#include "app/modern/modern_view.h"
#include "app/picture/labelled_raster_canvas.h"
#include "app/picture/measuring_canvas.h"
#include "tests/support/modern_scene.h"

namespace persplot {
namespace {

using testing::Camera;
using testing::SurfaceOf;
using graph3d::FrameBuffer;
using graph3d::PicturePoint;
using graph3d::Point3;
using graph3d::RgbColor;

constexpr std::int32_t kSize = 300;
// This and the background are compared without tolerance, so a pixel blended even slightly with
// its neighbours does not count as either.
constexpr RgbColor kBoxLine{64, 64, 64};
constexpr RgbColor kBackground{255, 255, 230};

// The camera frame worked out from the angles anew: the eye at distance D
// toward (cos b cos a, cos b sin a, sin b), e1 = (-sin a, cos a, 0) right,
// e2 = n x e1 up; a point seen at D (p - eye).e / depth.
struct Projection {
  Projection(const ModernCamera& camera, const graph3d::PictureWindow& shown,
             std::int32_t pictureWidth, std::int32_t pictureHeight)
      : window(shown),
        width(pictureWidth),
        height(pictureHeight),
        d(camera.distance) {
    // With alpha and beta both 0 this gives n = (1, 0, 0), e1 = (0, 1, 0) and e2 = (0, 0, 1): the
    // eye stands on the x axis, with y to the right and z up.
    const double a = camera.alpha * std::numbers::pi / 180;
    const double b = camera.beta * std::numbers::pi / 180;
    n = {std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
    e1 = {-std::sin(a), std::cos(a), 0};
    e2 = {n.y * e1.z - n.z * e1.y, n.z * e1.x - n.x * e1.z,
          n.x * e1.y - n.y * e1.x};
    eye = {d * n.x, d * n.y, d * n.z};
  }
  PicturePoint operator()(Point3 p) const {
    const Point3 r{p.x - eye.x, p.y - eye.y, p.z - eye.z};
    auto dot = [&](Point3 e) { return e.x * r.x + e.y * r.y + e.z * r.z; };
    // n points from the origin to the eye, so points in front of the eye have a negative product
    // with it and the sign is turned. The origin has depth d and lands at s = t = 0. The point
    // must not lie at the eye's own depth, where the division fails.
    const double depth = -dot(n);
    const double s = d * dot(e1) / depth;
    const double t = d * dot(e2) / depth;
    // Rows count downward, so v is measured from the window's upper bound Y2. In a window from -1
    // to 1 both ways and a picture of 300 x 300, s = 0.5 and t = 0.5 give u = 225 and v = 75.
    return {(s - window.X1) / (window.X2 - window.X1) * width,
            (window.Y2 - t) / (window.Y2 - window.Y1) * height};
  }
  graph3d::PictureWindow window;
  std::int32_t width, height;
  double d;
  Point3 n, e1, e2, eye;
};

RgbColor At(const FrameBuffer& picture, int x, int y) {
  // A pixel is three bytes in the order blue, green, red. Nothing is checked here: the caller must
  // know that x and y are inside the picture.
  const std::uint8_t* pixel = picture.ScanLine(y) + 3 * x;
  return {pixel[2], pixel[1], pixel[0]};
}

bool Same(RgbColor a, RgbColor b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool Inside(const FrameBuffer& picture, int x, int y) {
  return x >= 0 && y >= 0 && x < picture.Width() && y < picture.Height();
}

// The box of the test's surfaces: the domain from -2 to 2, the heights.
Point3 Corner(const graph3d::Surface& surface, int k) {
  // The bits of k choose the side: 1 for x, 2 for y, 4 for the height. Corner 5 is (2, -2,
  // highest). Two corners share an edge exactly when their numbers differ in one bit, which the
  // edge loops below rely on.
  return {k & 1 ? 2.0 : -2.0, k & 2 ? 2.0 : -2.0,
          k & 4 ? surface.HighestHeight() : surface.LowestHeight()};
}

// Whether the eye sees the outer side of none of the three faces that
// meet at the corner: the one corner all of whose edges are hidden.
bool BehindTheBox(const graph3d::Surface& surface, const Projection& p, int k) {
  const Point3 c = Corner(surface, k);
  // The comparisons are strict: an eye exactly in the plane of a face does not see that face.
  const bool x = k & 1 ? p.eye.x > c.x : p.eye.x < c.x;
  const bool y = k & 2 ? p.eye.y > c.y : p.eye.y < c.y;
  const bool z = k & 4 ? p.eye.z > c.z : p.eye.z < c.z;
  return !x && !y && !z;
}

// Angles in degrees. The library's own view type is written graph3d::View below, to keep the two
// apart.
struct View {
  double alpha;
  double beta;
};

const View kViews[] = {{20, 30},  {110, 60}, {200, 45}, {290, 10},
                       {45, -30}, {160, -70}, {0, 0},   {250, 80}};

// The old colours: the checks below look for the classic background.
ModernLook Axes() {
  ModernLook look = ModernLook::OldColours();
  look.axes = true;
  return look;
}

// For each view one window is fitted, and both the painter and the independent Projection use it.
// Each corner that touches a visible face must then show the line colour where Projection puts it.
TEST(AxesBoxTest, CornersLieWhereTheCameraPutsThem) {
  const graph3d::Surface surface = SurfaceOf("x*y/2+sin(x)");
  for (const View& v : kViews) {
    SCOPED_TRACE(::testing::Message() << "alpha " << v.alpha << " beta " << v.beta);
    const ModernCamera camera = Camera(v.alpha, v.beta);
    const graph3d::PictureWindow window =
        FitWindow(surface, camera, {-1, 1, -1, 1}, {kSize, kSize}, Axes());
    const FrameBuffer picture =
        PaintModernPicture(surface, camera, window, {kSize, kSize}, Axes());
    const Projection project(camera, window, kSize, kSize);
    int seen = 0;
    for (int k = 0; k < 8; ++k) {
      if (BehindTheBox(surface, project, k)) continue;
      const PicturePoint q = project(Corner(surface, k));
      // A plain cast would round toward zero and move -0.5 to pixel 0; floor gives -1, which
      // Inside rejects.
      const int x = static_cast<int>(std::floor(q.u));
      const int y = static_cast<int>(std::floor(q.v));
      bool found = false;
      // One pixel of play each way allows for the line drawer's rounding. Inside comes first in
      // the condition, because At does not check its arguments.
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          found = found || (Inside(picture, x + dx, y + dy) &&
                            Same(At(picture, x + dx, y + dy), kBoxLine));
        }
      }
      EXPECT_TRUE(found) << "corner " << k << " at " << q.u << ", " << q.v;
      ++seen;
    }
    // An eye that sees a single face leaves the four corners of the opposite face out, so four
    // remain. With two faces in sight six remain, with three seven. Fewer than four would mean
    // that the loop hardly tested anything.
    EXPECT_GE(seen, 4);
  }
}

// Along each edge that the box hides, wherever the surface alone covers the
// pixel and its neighbours, the picture with axes shows the surface there.
// The edges it shows are drawn over the surface.
TEST(AxesBoxTest, HiddenEdgesStayBehindTheSurface) {
  // The surface is a dip, close to 0 at the rim of the domain and about -4 in the middle, so its
  // rim and slopes can stand between the eye and the box's edges.
  const graph3d::Surface surface = SurfaceOf("-4*exp(-x^2-y^2)");
  for (const View& v : kViews) {
    SCOPED_TRACE(::testing::Message() << "alpha " << v.alpha << " beta " << v.beta);
    const ModernCamera camera = Camera(v.alpha, v.beta);
    const graph3d::PictureWindow window =
        FitWindow(surface, camera, {-1, 1, -1, 1}, {kSize, kSize}, Axes());
    // Both pictures use the window fitted with axes. Fitting the plain one by itself could shift
    // or scale it, and the pixels could no longer be compared one to one.
    const FrameBuffer plain =
        PaintModernPicture(surface, camera, window, {kSize, kSize},
                           ModernLook::OldColours());
    const FrameBuffer boxed =
        PaintModernPicture(surface, camera, window, {kSize, kSize}, Axes());
    const Projection project(camera, window, kSize, kSize);
    // Demands surface on the whole 3 x 3 block, which keeps the outline of the surface out of the
    // comparison. It also proves the block to be inside the picture, so the later reads around x,
    // y need no check of their own.
    auto covered = [&](int x, int y) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (!Inside(plain, x + dx, y + dy) ||
              Same(At(plain, x + dx, y + dy), kBackground)) {
            return false;
          }
        }
      }
      return true;
    };
    // Hidden: the eye sees the outer side of neither face along the edge.
    auto hiddenEdge = [&](int from, int bit) {
      const Point3 a = Corner(surface, from);
      bool hidden = true;
      // `bit` is the direction in which the edge runs, so that axis has no face along the edge and
      // is left out. The edge from corner 0 with bit 1 runs along x, and is hidden when the eye is
      // neither below y = -2 nor below the lowest height.
      if (bit != 1) hidden = hidden && !(from & 1 ? project.eye.x > a.x : project.eye.x < a.x);
      if (bit != 2) hidden = hidden && !(from & 2 ? project.eye.y > a.y : project.eye.y < a.y);
      if (bit != 4) hidden = hidden && !(from & 4 ? project.eye.z > a.z : project.eye.z < a.z);
      return hidden;
    };
    struct Segment {
      PicturePoint a, b;
    };
    std::vector<Segment> shown;
    for (int from = 0; from < 8; ++from) {
      for (int bit = 1; bit < 8; bit <<= 1) {
        // Starting only from the end whose bit is clear takes each edge once: 8 corners by 3
        // directions, halved, are the box's 12 edges.
        if ((from & bit) == 0 && !hiddenEdge(from, bit)) {
          shown.push_back({project(Corner(surface, from)),
                           project(Corner(surface, from | bit))});
        }
      }
    }
    // Pixels within two of a shown edge may show that edge.
    auto nearShown = [&](int x, int y) {
      const PicturePoint c{x + 0.5, y + 0.5};
      for (const Segment& s : shown) {
        const double du = s.b.u - s.a.u, dv = s.b.v - s.a.v;
        // f is the place on the segment nearest to the pixel's centre. The clamp holds it between
        // the two ends; without it the distance would be to the endless line, and pixels far
        // beyond an edge would be excused too.
        const double f = std::clamp(
            ((c.u - s.a.u) * du + (c.v - s.a.v) * dv) / (du * du + dv * dv), 0.0, 1.0);
        if (std::hypot(s.a.u + f * du - c.u, s.a.v + f * dv - c.v) < 2.5) return true;
      }
      return false;
    };
    int hiddenChecked = 0;
    for (int from = 0; from < 8; ++from) {
      for (int bit = 1; bit < 8; bit <<= 1) {
        if ((from & bit) != 0) continue;
        const int to = from | bit;
        const bool hidden = hiddenEdge(from, bit);
        const Point3 a = Corner(surface, from), b = Corner(surface, to);
        // The 39 inner points leave out the corners, where a hidden edge can meet a shown one.
        for (int step = 1; step < 40; ++step) {
          const double f = step / 40.0;
          const PicturePoint q = project({a.x + f * (b.x - a.x), a.y + f * (b.y - a.y),
                                          a.z + f * (b.z - a.z)});
          const int x = static_cast<int>(std::floor(q.u));
          const int y = static_cast<int>(std::floor(q.v));
          if (!covered(x, y)) continue;
          if (hidden) {
            // Where a hidden edge passes close to a shown one in the picture, a line pixel there
            // may rightly belong to the shown one, so the comparison would prove nothing.
            if (nearShown(x, y)) continue;
            EXPECT_TRUE(Same(At(boxed, x, y), At(plain, x, y)))
                << "edge " << from << "-" << to << " shows at " << x << ", " << y;
            ++hiddenChecked;
            continue;
          }
          // A shown edge need not hit the computed pixel exactly; a line pixel in the 3 x 3 block
          // is enough.
          bool line = false;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              line = line || Same(At(boxed, x + dx, y + dy), kBoxLine);
            }
          }
          EXPECT_TRUE(line) << "edge " << from << "-" << to << " missing at "
                            << x << ", " << y;
        }
      }
    }
    // From above the dip covers the hidden edges' far parts.
    if (v.beta > 20 && v.beta < 70) {
      // Without this the test could pass with no hidden pixel compared. Of kViews, those with beta
      // 30, 60 and 45 come here; in the others the surface may cover too little of the hidden
      // edges.
      EXPECT_GT(hiddenChecked, 20);
    }
  }
}

// The convex hull's signed distance: positive outside.
double OutsideHull(const std::vector<PicturePoint>& points, PicturePoint q) {
  // Builds the hull as two chains: the points are sorted by u, then v, the first pass walks them
  // forward, the second backward.
  std::vector<PicturePoint> hull = points;
  std::sort(hull.begin(), hull.end(), [](PicturePoint a, PicturePoint b) {
    return a.u < b.u || (a.u == b.u && a.v < b.v);
  });
  auto cross = [](PicturePoint o, PicturePoint a, PicturePoint b) {
    return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
  };
  std::vector<PicturePoint> h;
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t start = h.size();
    for (const PicturePoint p : hull) {
      // Drops the last point while it makes no turn to the positive side, which also removes
      // points on a straight line and repeated ones. Counting from `start` keeps the second pass
      // from taking points out of the first chain.
      while (h.size() >= start + 2 && cross(h[h.size() - 2], h.back(), p) <= 0) {
        h.pop_back();
      }
      h.push_back(p);
    }
    // The last point of a chain is the first of the next, so it is removed here to appear once.
    h.pop_back();
    std::reverse(hull.begin(), hull.end());
  }
  double outside = -HUGE_VAL;
  for (std::size_t k = 0; k < h.size(); ++k) {
    const PicturePoint a = h[k], b = h[(k + 1) % h.size()];
    const double length = std::hypot(b.u - a.u, b.v - a.v);
    // The hull's inside has a positive cross product with every edge, hence the minus sign. For
    // the unit square, (2, 0.5) gives 1 and the centre gives -0.5. Beyond a corner the value is
    // less than the true distance, 1 for (2, 2), but its sign still holds, and the tests use only
    // that.
    outside = std::max(outside, -cross(a, b, q) / length);
  }
  return outside;
}

// Works on the layout alone, without painting, over 12 values of alpha by 7 of beta. The corners
// come from Projection rather than from the layout, so the layout is not measured against itself.
TEST(AxesBoxTest, LabelsStandOutsideTheBoxFromEverySide) {
  const graph3d::Surface surface = SurfaceOf("x*y/2+sin(x)");
  graph3d::AxesBox box;
  ASSERT_TRUE(AxesBoxOf(surface, box));
  const MeasuringCanvas measure;
  graph3d::AxesStyle style;
  style.fontSize = 12;
  for (double alpha = 0; alpha < 360; alpha += 30) {
    for (double beta : {-80.0, -45.0, -10.0, 0.0, 10.0, 45.0, 80.0}) {
      SCOPED_TRACE(::testing::Message() << "alpha " << alpha << " beta " << beta);
      const ModernCamera camera = Camera(alpha, beta);
      const graph3d::PictureWindow window =
          FitWindow(surface, camera, {-1, 1, -1, 1}, {kSize, kSize}, Axes());
      const graph3d::View view = MakeView(camera, window, {kSize, kSize});
      const graph3d::AxesLayout layout =
          graph3d::LayOutAxes(view, box, style, measure);
      const Projection project(camera, window, kSize, kSize);
      std::vector<PicturePoint> corners;
      for (int k = 0; k < 8; ++k) corners.push_back(project(Corner(surface, k)));
      // An axis has ticks unless the eye stands within the box's range
      // of both other axes, looking along it; its name comes with them.
      const Point3 eye = project.eye;
      const bool within[3] = {eye.x > box.low[0] && eye.x < box.high[0],
                              eye.y > box.low[1] && eye.y < box.high[1],
                              eye.z > box.low[2] && eye.z < box.high[2]};
      // Holds the numbers' texts as well as the names; only whether "x", "y" and "z" are among
      // them is asked below.
      std::set<std::string> names;
      for (const graph3d::AxesLabel& label : layout.labels) {
        EXPECT_GT(OutsideHull(corners, label.centre), 0.0) << label.text;
        names.insert(label.text);
      }
      for (int axis = 0; axis < 3; ++axis) {
        // The remainders pick the other two axes: 1 and 2 for axis 0, 0 and 1 for axis 2. At alpha
        // 0 and beta 0 the eye's y and z are 0, within the box, so the x axis must have neither
        // ticks nor a name. The comparisons work both ways: a tick edge or name that ought to be
        // absent fails too.
        const bool readable = !(within[(axis + 1) % 3] && within[(axis + 2) % 3]);
        EXPECT_EQ(layout.tickEdge[axis] >= 0, readable) << "axis " << axis;
        EXPECT_EQ(names.count(std::string(1, "xyz"[axis])) == 1, readable)
            << "axis " << axis;
      }
      for (const graph3d::AxesTick& tick : layout.ticks) {
        EXPECT_GT(OutsideHull(corners, tick.to), 0.0);
      }
    }
  }
}

// Whether the segment from a to b passes through the rectangle shrunk by
// a pixel on each side.
bool Crosses(PicturePoint a, PicturePoint b, const graph3d::AxesLabel& label) {
  // A label of 20 x 10 centred on (50, 50) becomes the area from 41 to 59 and from 46 to 54, so an
  // edge that just touches the text's border is not counted as crossing it.
  const double left = label.centre.u - label.size.width / 2 + 1;
  const double right = label.centre.u + label.size.width / 2 - 1;
  const double top = label.centre.v - label.size.height / 2 + 1;
  const double bottom = label.centre.v + label.size.height / 2 - 1;
  // For a segment of 300 pixels the steps are 0.3 pixels apart.
  for (int step = 0; step <= 1000; ++step) {
    const double f = step / 1000.0;
    const double u = a.u + f * (b.u - a.u), v = a.v + f * (b.v - a.v);
    if (u > left && u < right && v > top && v < bottom) return true;
  }
  return false;
}

TEST(AxesBoxTest, NumbersAndNamesStandClearOfTheEdgeThatCarriesThem) {
  // Seen from all round, and at the height of the top face, where that
  // face shows as a line and the way out along the other axis runs along
  // its edges.
  struct Scene {
    const char* formula;
    std::vector<double> betas;
  };
  const Scene scenes[] = {
      {"x*y/2+sin(x)", {-80, -45, -10, 0, 10, 45, 80}},
      {"-4*exp(-x^2-y^2)", {-1, 0, 1, 2, 5}},
  };
  const MeasuringCanvas measure;
  graph3d::AxesStyle style;
  style.fontSize = 12;
  for (const Scene& scene : scenes) {
    const graph3d::Surface surface = SurfaceOf(scene.formula);
    graph3d::AxesBox box;
    ASSERT_TRUE(AxesBoxOf(surface, box));
    for (double alpha = 0; alpha < 360; alpha += 30) {
      for (double beta : scene.betas) {
        SCOPED_TRACE(::testing::Message() << scene.formula << " alpha " << alpha
                                          << " beta " << beta);
        const ModernCamera camera = Camera(alpha, beta);
        const graph3d::PictureWindow window = FitWindow(
            surface, camera, {-1, 1, -1, 1}, {kSize, kSize}, Axes());
        const graph3d::View view = MakeView(camera, window, {kSize, kSize});
        const graph3d::AxesLayout layout =
            graph3d::LayOutAxes(view, box, style, measure);
        const Projection project(camera, window, kSize, kSize);
        for (int axis = 0; axis < 3; ++axis) {
          const int edge = layout.tickEdge[axis];
          // An axis seen end on carries no ticks, and its negative index must not reach `edges`.
          if (edge < 0) continue;
          const PicturePoint a = project(layout.edges[edge].from);
          const PicturePoint b = project(layout.edges[edge].to);
          for (const graph3d::AxesLabel& label : layout.labels) {
            // The labels of this axis: those whose anchor lies on its edge.
            const double du = b.u - a.u, dv = b.v - a.v;
            // Twice the area of the triangle a, b, anchor divided by the length of a-b is the
            // anchor's distance from the edge's line. For an edge from (0, 0) to (100, 0), an
            // anchor at (30, 0) gives 0 and is taken; one at (30, 5) gives 5 and is skipped.
            const double offEdge =
                std::fabs((label.anchor.u - a.u) * dv - (label.anchor.v - a.v) * du) /
                std::hypot(du, dv);
            if (offEdge > 1e-6) continue;
            EXPECT_FALSE(Crosses(a, b, label))
                << "axis " << axis << " label " << label.text;
          }
        }
      }
    }
  }
}

TEST(AxesBoxTest, FittedWindowKeepsBoxLabelsAndBarInside) {
  const graph3d::Surface surface = SurfaceOf("-4*exp(-x^2-y^2)");
  graph3d::AxesBox box;
  ASSERT_TRUE(AxesBoxOf(surface, box));
  ModernLook look = Axes();
  // Colouring by height brings the colour bar into the picture, so the box and its labels must
  // also stay clear of the bar's zone.
  look.colouring = Colouring::kHeight;
  const MeasuringCanvas measure;
  for (const PictureSize size : {PictureSize{300, 300}, PictureSize{640, 200},
                                 PictureSize{200, 400}}) {
    graph3d::AxesStyle style;
    style.fontSize = LabelSize(size);
    double low, high;
    ASSERT_TRUE(CellHeightRange(surface, low, high));
    // The bar is laid out with the same font size and text measure as the labels; its zone's left
    // border then takes the place of the picture's right border as the limit.
    const double barZone = LayOutColourBar(size.width, size.height, low, high,
                                           style.fontSize, measure)
                               .zoneLeft;
    for (double alpha = 0; alpha < 360; alpha += 45) {
      for (double beta : {-60.0, 0.0, 30.0, 89.0}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height
                                          << " alpha " << alpha << " beta " << beta);
        const ModernCamera camera = Camera(alpha, beta);
        const graph3d::PictureWindow window =
            FitWindow(surface, camera, {-1, 1, -1, 1}, size, look);
        const graph3d::View view = MakeView(camera, window, size);
        const graph3d::AxesLayout layout =
            graph3d::LayOutAxes(view, box, style, measure);
        bool found = false;
        const graph3d::PictureRect all = graph3d::AxesExtent(view, layout, found);
        // `found` must be true before the rectangle is used, as only then is there an extent to
        // compare.
        ASSERT_TRUE(found);
        EXPECT_GE(all.left, 0.0);
        EXPECT_GE(all.top, 0.0);
        EXPECT_LE(all.right, barZone);
        EXPECT_LE(all.bottom, size.height);
      }
    }
  }
}

}  // namespace
}  // namespace persplot
