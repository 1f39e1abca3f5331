// The modern painter in box space: the order of the cells in central and
// orthographic projection, the cut at the heights shown, the bands of rows
// painted at once, thinned surfaces, and the pick buffer, each against a
// reference that does not share the painter's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "graph3d/box_space.h"
#include "graph3d/canvas.h"
#include "graph3d/contours.h"
#include "graph3d/frame.h"
#include "graph3d/mesh_lines.h"
#include "graph3d/painter.h"
#include "graph3d/pick_buffer.h"
#include "graph3d/view.h"
#include "tests/support/depth_buffer.h"
#include "tests/support/modern_scene.h"
#include "tests/support/pixels.h"
#include "tests/support/ray_cast.h"

namespace persplot::testing {
namespace {

using graph3d::BoxSpace;
using graph3d::FrameBuffer;
using graph3d::Point3;
using graph3d::Projection;
using graph3d::RgbColor;
using graph3d::Surface;
using graph3d::View;

constexpr std::int32_t kSize = 160;
constexpr int kAllowedDifferences = kSize * kSize / 200;  // 0.5 %

graph3d::AxesBox BoxOf(const Surface& surface, double lowest, double highest) {
  const graph3d::Lattice& lattice = surface.Grid();
  graph3d::AxesBox box;
  box.low[0] = std::min(lattice.x1, lattice.x2);
  box.high[0] = std::max(lattice.x1, lattice.x2);
  box.low[1] = std::min(lattice.y1, lattice.y2);
  box.high[1] = std::max(lattice.y1, lattice.y2);
  box.low[2] = std::isfinite(lowest) ? lowest : surface.LowestHeight();
  box.high[2] = std::isfinite(highest) ? highest : surface.HighestHeight();
  return box;
}

// A framed view and the same scene for the ray caster.
struct Shot {
  View view;
  RayScene scene;
};

Shot Framed(const Surface& surface, double alpha, double beta,
             Projection projection, double lowest = -HUGE_VAL,
             double highest = HUGE_VAL, double zoom = 1.0,
             std::optional<Point3> target = std::nullopt) {
  const graph3d::AxesBox box = BoxOf(surface, lowest, highest);
  const BoxSpace space =
      BoxSpace::Ratios(box, {}, target ? *target : BoxSpace::Centre(box));
  const graph3d::EyePosition eye{alpha, beta, 2.4, projection};
  const graph3d::PictureRect area{0, 0, kSize, kSize};
  graph3d::Framing framing;
  framing.zoom = zoom;
  const graph3d::PictureMapping mapping =
      FrameMapping(BoxFrame(space, eye), area, kSize, kSize, framing);
  RayScene scene;
  scene.alpha = alpha;
  scene.beta = beta;
  scene.distance = eye.distance;
  scene.orthographic = projection == Projection::kOrthographic;
  scene.target = space.Target();
  scene.scale = space.Scale();
  scene.left = mapping.left;
  scene.top = mapping.top;
  scene.scaleU = mapping.scaleU;
  scene.scaleV = mapping.scaleV;
  scene.lowest = lowest;
  scene.highest = highest;
  return {View(space, eye, mapping, kSize, kSize), scene};
}

std::optional<RgbColor> ColourOfCell(const graph3d::CellCorners& cell) {
  return CellColour(cell.i, cell.j);
}

FrameBuffer Blank() {
  FrameBuffer picture;
  picture.Resize(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      std::uint8_t* p = picture.ScanLine(y) + 3 * x;
      p[0] = kTestBackground.blue;
      p[1] = kTestBackground.green;
      p[2] = kTestBackground.red;
    }
  }
  return picture;
}

FrameBuffer Painted(const Surface& surface, const View& view,
                    const graph3d::PaintOptions& options = {}) {
  FrameBuffer picture = Blank();
  graph3d::RasterCanvas canvas(picture);
  graph3d::PaintSurface(surface, view, ColourOfCell, options, canvas);
  return picture;
}

const char* const kFormulas[] = {"-4*exp(-x^2-y^2)", "sin(2*x)*cos(2*y)",
                                 "sqrt(1-x^2/4-y^2/4)*2", "x^2-y^2"};

// Far cells before near ones in either projection, with the target off the
// box's centre too (the eye's foot then lies elsewhere on the lattice). Not
// at 45 degrees: seen from above, pixel centres would lie on the cells'
// edges, where the two references may pick either cell.
TEST(ModernPaintTest, OrderMatchesTheRayCastInBothProjections) {
  for (const char* formula : kFormulas) {
    const Surface surface = SurfaceOf(formula);
    for (const Projection projection :
         {Projection::kOrthographic, Projection::kCentral}) {
      for (const std::optional<Point3> target :
           {std::optional<Point3>{}, std::optional<Point3>{Point3{1.5, -1, 0}}}) {
        for (const double alpha : {0, 48, 90, 141, 180, 227, 270, 318}) {
          for (const double beta : {-60.0, 0.0, 30.0, 89.0, 90.0}) {
            SCOPED_TRACE(::testing::Message()
                         << formula << " ortho "
                         << (projection == Projection::kOrthographic) << " target "
                         << bool(target) << " alpha " << alpha << " beta " << beta);
            const Shot s =
                Framed(surface, alpha, beta, projection, -HUGE_VAL, HUGE_VAL, 1, target);
            const CellComparison c = CompareCells(
                RayCastCells(surface, s.scene, kSize, kSize), Painted(surface, s.view));
            EXPECT_LE(c.differing, kAllowedDifferences);
            EXPECT_EQ(c.wholeCellMissed, "");
          }
        }
      }
    }
  }
}

// A thinned surface is painted in the right order too, its last cells
// narrower where the step does not divide the segments.
TEST(ModernPaintTest, ThinnedSurfaceKeepsItsPointsAndItsOrder) {
  const Surface fine = SurfaceOf("sin(2*x)*cos(2*y)", {-2, 2, -2, 2, 93, 61});
  const Surface thinned = graph3d::ThinnedSurface(fine, 4);
  ASSERT_EQ(thinned.Grid().segmentsX, 24);
  ASSERT_EQ(thinned.Grid().segmentsY, 16);
  for (const auto& [i, j] : {std::pair{0, 0}, std::pair{5, 7}, std::pair{24, 16}}) {
    const Point3 p = thinned.PointAt(i, j);
    const Point3 q = fine.PointAt(std::min(4 * i, 93), std::min(4 * j, 61));
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.y, q.y);
    EXPECT_EQ(p.z, q.z);
  }
  for (const Projection projection :
       {Projection::kOrthographic, Projection::kCentral}) {
    for (double alpha = 10; alpha < 360; alpha += 50) {
      for (const double beta : {-30.0, 20.0, 70.0}) {
        SCOPED_TRACE(::testing::Message() << "alpha " << alpha << " beta " << beta);
        const Shot s = Framed(thinned, alpha, beta, projection);
        const CellComparison c = CompareCells(
            RayCastCells(thinned, s.scene, kSize, kSize), Painted(thinned, s.view));
        EXPECT_LE(c.differing, kAllowedDifferences);
        EXPECT_EQ(c.wholeCellMissed, "");
      }
    }
  }
}

struct Cut {
  const char* formula;
  graph3d::Lattice lattice;
  double lowest, highest;
};

const Cut kCuts[] = {
    {"1/x", {-2, 2, -2, 2, 20, 20}, -3, 3},           // a pole along a hole
    {"tan(x*y)", {-2, 2, -2, 2, 24, 24}, -2.5, 4},    // poles between points
    {"x^2+y^2", {-2, 2, -2, 2, 16, 16}, 0.5, 3},      // both cuts on one cell
    {"3*exp(-x^2-y^2)", {-2, 2, -2, 2, 20, 20}, -HUGE_VAL, 1.5},  // one side
};

// The surface cut at the heights shown is what the ray cast shows of the
// part of each triangle within them: cut polygons, not dropped cells.
TEST(ModernPaintTest, HeightCutsMatchTheRayCast) {
  for (const Cut& cut : kCuts) {
    const Surface surface = SurfaceOf(cut.formula, cut.lattice);
    graph3d::PaintOptions options;
    options.lowest = cut.lowest;
    options.highest = cut.highest;
    for (const Projection projection :
         {Projection::kOrthographic, Projection::kCentral}) {
      for (const double alpha : {20.0, 160.0, 290.0}) {
        for (const double beta : {-20.0, 30.0, 90.0}) {
          SCOPED_TRACE(::testing::Message()
                       << cut.formula << " ortho "
                       << (projection == Projection::kOrthographic) << " alpha "
                       << alpha << " beta " << beta);
          const Shot s = Framed(surface, alpha, beta, projection, cut.lowest,
                                 cut.highest);
          const FrameBuffer reference = RayCastCells(surface, s.scene, kSize, kSize);
          const CellComparison c =
              CompareCells(reference, Painted(surface, s.view, options));
          EXPECT_LE(c.differing, kAllowedDifferences);
          EXPECT_EQ(c.wholeCellMissed, "");
          // Cells that are cut are drawn in part: the reference shows some.
          EXPECT_GT(graph3d::test::PixelsOtherThan(reference, kTestBackground).size(),
                    100u);
        }
      }
    }
  }
}

// Edges, and contour and mesh lines, are cut at the same heights: none is
// drawn where no face is, but for a few pixels at the tips of slivers too
// thin to cover a pixel's centre (uncut, hundreds stand above the cut).
// The contour levels reach beyond the heights shown on both sides.
TEST(ModernPaintTest, EdgesAndLinesAreCutAtTheHeightsToo) {
  constexpr RgbColor kEdge{0, 0, 0};
  for (const Cut& cut : kCuts) {
    const Surface surface = SurfaceOf(cut.formula, cut.lattice);
    const double levels[] = {-6, -2.75, -1, 0.1, 1, 2.25, 3.5, 6};
    const graph3d::ContourLines contours = graph3d::TraceContours(surface, levels);
    const graph3d::MeshLines mesh(surface.Grid(), 6, true);
    for (const bool lines : {false, true}) {
      graph3d::PaintOptions options;
      options.lowest = cut.lowest;
      options.highest = cut.highest;
      if (lines) {
        options.lines.contours = &contours;
        options.lines.contourColour = kEdge;
        options.lines.mesh = &mesh;
        options.lines.meshColour = kEdge;
      } else {
        options.edges = true;
        options.edgeColour = kEdge;
      }
      for (const double beta : {0.0, 30.0}) {
        SCOPED_TRACE(::testing::Message()
                     << cut.formula << " beta " << beta << " lines " << lines);
        const Shot s = Framed(surface, 35, beta, Projection::kCentral,
                              cut.lowest, cut.highest);
        const FrameBuffer reference = RayCastCells(surface, s.scene, kSize, kSize);
        const graph3d::test::PixelSet faces =
            graph3d::test::PixelsOtherThan(reference, kTestBackground);
        const graph3d::test::PixelSet edges =
            graph3d::test::PixelsOf(Painted(surface, s.view, options), kEdge);
        ASSERT_FALSE(edges.empty());
        int astray = 0;
        for (const auto& [x, y] : edges) {
          bool nearFace = false;
          for (int dy = -2; dy <= 2 && !nearFace; ++dy) {
            for (int dx = -2; dx <= 2 && !nearFace; ++dx) {
              nearFace = faces.count({x + dx, y + dy}) > 0;
            }
          }
          astray += nearFace ? 0 : 1;
        }
        EXPECT_LE(astray, static_cast<int>(edges.size() / 200));
      }
    }
  }
}

// Threads painting their own bands of rows make the picture and the pick
// buffer of one painter to the byte, and that is the canvas's picture.
TEST(ModernPaintTest, BandsPaintTheBytesOfOnePainter) {
  struct Case {
    const char* formula;
    graph3d::Lattice lattice;
    Projection projection;
    double zoom;
    bool edges;
    bool lines;  // contour lines and a mesh
    int lineWidth;
    double lowest, highest;
    std::int32_t step;
  };
  const Case cases[] = {
      {"-4*exp(-x^2-y^2)", {-2, 2, -2, 2, 300, 300}, Projection::kCentral, 1,
       false, true, 1, -HUGE_VAL, HUGE_VAL, 1},
      {"sin(2*x)*cos(2*y)", {-2, 2, -2, 2, 40, 40}, Projection::kOrthographic, 3,
       true, false, 3, -HUGE_VAL, HUGE_VAL, 1},
      {"tan(x*y)", {-2, 2, -2, 2, 50, 50}, Projection::kCentral, 1.5, true, true,
       1, -2, 2, 1},
      {"x^2-y^2", {-2, 2, -2, 2, 203, 97}, Projection::kCentral, 0.8, false,
       true, 2, -HUGE_VAL, HUGE_VAL, 8},
  };
  for (const Case& c : cases) {
    const Surface fine = SurfaceOf(c.formula, c.lattice);
    const Surface surface = graph3d::ThinnedSurface(fine, c.step);
    graph3d::PaintOptions options;
    options.edges = c.edges;
    options.lowest = c.lowest;
    options.highest = c.highest;
    const double levels[] = {-1.5, -0.5, 0.25, 1};
    const graph3d::ContourLines contours = graph3d::TraceContours(surface, levels);
    const graph3d::MeshLines mesh(surface.Grid(), 7, true);
    if (c.lines) {
      options.lines.contours = &contours;
      options.lines.mesh = &mesh;
      options.lines.meshColour = {90, 90, 90};
    }
    for (const double alpha : {30.0, 200.0}) {
      SCOPED_TRACE(::testing::Message() << c.formula << " alpha " << alpha);
      const Shot s = Framed(surface, alpha, 35, c.projection, c.lowest,
                             c.highest, c.zoom);
      FrameBuffer byCanvas = Blank();
      graph3d::RasterCanvas canvas(byCanvas, c.lineWidth);
      graph3d::PaintSurface(surface, s.view, ColourOfCell, options, canvas);
      // Without a pick buffer a cell may leave out work the buffer needs.
      for (const unsigned threads : {1u, 2u}) {
        FrameBuffer picture = Blank();
        graph3d::PaintSurface(surface, s.view, ColourOfCell, options, picture,
                              {c.lineWidth, threads, nullptr});
        EXPECT_TRUE(graph3d::test::SamePixels(picture, byCanvas)) << threads;
      }
      graph3d::PickBuffer onePick;
      for (const unsigned threads : {1u, 2u, 3u, 7u}) {
        FrameBuffer picture = Blank();
        graph3d::PickBuffer pick;
        pick.Reset(kSize, kSize);
        graph3d::PaintSurface(surface, s.view, ColourOfCell, options, picture,
                              {c.lineWidth, threads, &pick});
        EXPECT_TRUE(graph3d::test::SamePixels(picture, byCanvas)) << threads;
        if (threads == 1) {
          onePick = pick;
          continue;
        }
        int differing = 0;
        for (int y = 0; y < kSize; ++y) {
          for (int x = 0; x < kSize; ++x) differing += pick.At(x, y) != onePick.At(x, y);
        }
        EXPECT_EQ(differing, 0) << threads;
      }
    }
  }
}

// A set cancel flag ends the painting in every band, and the painter says
// so; a pick buffer of another size is made the picture's.
TEST(ModernPaintTest, CancellingStopsEveryBand) {
  const Surface surface = SurfaceOf("sin(2*x)*cos(2*y)", {-2, 2, -2, 2, 200, 200});
  const Shot s = Framed(surface, 30, 35, Projection::kCentral);
  graph3d::CancelFlag cancel;
  cancel.Cancel();
  graph3d::PaintOptions options;
  options.cancel = &cancel;
  for (const unsigned threads : {1u, 2u, 3u}) {
    FrameBuffer picture = Blank();
    graph3d::PickBuffer pick;
    pick.Reset(3, 4);
    EXPECT_THROW(graph3d::PaintSurface(surface, s.view, ColourOfCell, options,
                                       picture, {1, threads, &pick}),
                 graph3d::EvaluationCancelled);
    EXPECT_EQ(pick.Width(), kSize);
    EXPECT_EQ(pick.Height(), kSize);
  }
}

// The point under a pixel lies on the cell the pixel shows, is seen at that
// pixel, and on a plane is the plane's own point.
TEST(ModernPaintTest, PickedPointIsTheSurfacePointUnderThePixel) {
  struct Case {
    const char* formula;
    bool plane;
  };
  for (const Case c : {Case{"0.3*x-0.2*y+1", true}, Case{"sin(2*x)*cos(y)", false},
                       Case{"sqrt(1-x^2/4-y^2/4)*2", false}}) {
    const Surface surface = SurfaceOf(c.formula, {-2, 2, -2, 2, 25, 25});
    for (const Projection projection :
         {Projection::kOrthographic, Projection::kCentral}) {
      SCOPED_TRACE(::testing::Message() << c.formula << " ortho "
                                        << (projection == Projection::kOrthographic));
      const Shot s = Framed(surface, 40, 35, projection);
      FrameBuffer picture = Blank();
      graph3d::PickBuffer pick;
      pick.Reset(kSize, kSize);
      graph3d::PaintSurface(surface, s.view, ColourOfCell, {}, picture, {1, 2, &pick});
      int found = 0;
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          const graph3d::test::PixelBytes shown = graph3d::test::BytesAt(picture, x, y);
          const std::optional<Point3> p =
              graph3d::PointUnderPixel(surface, s.view, pick, x, y);
          const bool background = shown.red == kTestBackground.red &&
                                  shown.green == kTestBackground.green &&
                                  shown.blue == kTestBackground.blue;
          ASSERT_EQ(p.has_value(), !background) << x << "," << y;
          if (!p) continue;
          ++found;
          // The cell the picture shows holds the point.
          const int i = shown.red, j = shown.green;
          const double h = 4.0 / 25;
          EXPECT_GE(p->x, -2 + i * h - 1e-9);
          EXPECT_LE(p->x, -2 + (i + 1) * h + 1e-9);
          EXPECT_GE(p->y, -2 + j * h - 1e-9);
          EXPECT_LE(p->y, -2 + (j + 1) * h + 1e-9);
          const double heights[4] = {surface.Height(i, j), surface.Height(i + 1, j),
                                     surface.Height(i + 1, j + 1),
                                     surface.Height(i, j + 1)};
          EXPECT_GE(p->z, *std::min_element(heights, heights + 4) - 1e-9);
          EXPECT_LE(p->z, *std::max_element(heights, heights + 4) + 1e-9);
          if (c.plane) {
            EXPECT_NEAR(p->z, 0.3 * p->x - 0.2 * p->y + 1, 1e-12);
          }
          // And is seen at the pixel's centre.
          const graph3d::PicturePoint q = s.view.ToPicture(s.view.ToCamera(*p));
          EXPECT_NEAR(q.u, x + 0.5, 1e-6);
          EXPECT_NEAR(q.v, y + 0.5, 1e-6);
        }
      }
      EXPECT_GT(found, kSize * kSize / 10);
    }
  }
}

// ---- Contour and mesh lines, drawn on each cell after its faces.

constexpr RgbColor kLineColour{0, 0, 0};  // no cell's colour: blue is 7

graph3d::test::PixelSet LinePixels(const Surface& surface, const View& view,
                                   const graph3d::CellLines& lines) {
  graph3d::PaintOptions options;
  options.lines = lines;
  return graph3d::test::PixelsOf(Painted(surface, view, options), kLineColour);
}

// A line's pixels lie within this of it, across and down: each end falls
// in its pixel, and the pixels between step by whole rows or columns.
constexpr double kReach = 1.5;

// Whether picture point p lies within `reach` pixels of pixel (x, y)'s
// centre, across and down.
bool Near(graph3d::PicturePoint p, int x, int y, double reach) {
  return std::fabs(p.u - (x + 0.5)) <= reach && std::fabs(p.v - (y + 0.5)) <= reach;
}

// The contour lines of x^2 + y^2 seen from straight above are the circles
// of radius sqrt(level), projected by the same view: every pixel drawn in
// the lines' colour lies on one, and every circle is drawn all round.
TEST(ModernPaintTest, ContourLinesOfAParaboloidFromAboveAreItsCircles) {
  // Cells 4 pixels across: a crossing off by half a cell would show.
  const Surface surface = SurfaceOf("x^2+y^2", {-2, 2, -2, 2, 24, 24});
  const double levels[] = {0.5, 1.5, 2.5, 3.5};
  const graph3d::ContourLines contours = graph3d::TraceContours(surface, levels);
  graph3d::CellLines lines;
  lines.contours = &contours;
  lines.contourColour = kLineColour;
  for (const Projection projection :
       {Projection::kOrthographic, Projection::kCentral}) {
    SCOPED_TRACE(::testing::Message()
                 << "ortho " << (projection == Projection::kOrthographic));
    const Shot s = Framed(surface, 30, 90, projection);
    std::vector<graph3d::PicturePoint> circles;
    for (const double level : levels) {
      const double r = std::sqrt(level);
      for (int k = 0; k < 1440; ++k) {
        const double angle = k * (2 * std::numbers::pi / 1440);
        circles.push_back(s.view.ToPicture(
            s.view.ToCamera({r * std::cos(angle), r * std::sin(angle), level})));
      }
    }
    const graph3d::test::PixelSet drawn = LinePixels(surface, s.view, lines);
    ASSERT_GT(drawn.size(), 500u);
    int astray = 0;
    for (const auto& pixel : drawn) {
      const auto x = pixel.first, y = pixel.second;
      astray += std::none_of(
          circles.begin(), circles.end(),
          [&](graph3d::PicturePoint p) { return Near(p, x, y, kReach); });
    }
    EXPECT_EQ(astray, 0);
    int missing = 0;
    for (const graph3d::PicturePoint p : circles) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int x = static_cast<int>(std::floor(p.u)) + dx;
          const int y = static_cast<int>(std::floor(p.v)) + dy;
          found = drawn.count({x, y}) > 0 && Near(p, x, y, kReach);
        }
      }
      missing += found ? 0 : 1;
    }
    EXPECT_EQ(missing, 0);
  }
}

// A piece of a contour line behind a nearer part of the surface is not
// drawn. The ray cast tells which cell each pixel shows: every pixel in
// the lines' colour shows (or touches) the cell of a piece that passes
// through it, or one next to that, though the scene hides many pieces.
TEST(ModernPaintTest, ContourLinesAreHiddenWhereTheSurfaceIsNearer) {
  const Surface surface = SurfaceOf("-4*exp(-x^2-y^2)", {-2, 2, -2, 2, 40, 40});
  const double levels[] = {-3, -2, -1};
  const graph3d::ContourLines contours = graph3d::TraceContours(surface, levels);
  graph3d::CellLines lines;
  lines.contours = &contours;
  lines.contourColour = kLineColour;
  struct Piece {
    graph3d::PicturePoint from, to;
    int i, j;
  };
  for (const double beta : {10.0, 25.0}) {
    SCOPED_TRACE(::testing::Message() << "beta " << beta);
    const Shot s = Framed(surface, 30, beta, Projection::kCentral);
    const FrameBuffer shown = RayCastCells(surface, s.scene, kSize, kSize);
    auto cellAt = [&](int x, int y) -> std::optional<std::pair<int, int>> {
      if (x < 0 || y < 0 || x >= kSize || y >= kSize) return std::nullopt;
      const graph3d::test::PixelBytes b = graph3d::test::BytesAt(shown, x, y);
      if (b.blue != 7) return std::nullopt;  // the background
      return std::pair<int, int>{b.red, b.green};
    };
    std::vector<Piece> pieces;
    for (int j = 0; j < 40; ++j) {
      for (int i = 0; i < 40; ++i) {
        for (const graph3d::ContourSegment& c : contours.InCell(i, j)) {
          pieces.push_back({s.view.ToPicture(s.view.ToCamera(c.from)),
                            s.view.ToPicture(s.view.ToCamera(c.to)), i, j});
        }
      }
    }
    const graph3d::test::PixelSet drawn = LinePixels(surface, s.view, lines);
    ASSERT_GT(drawn.size(), 100u);
    // A pixel is explained by a piece that passes within a pixel of it and
    // whose cell, or a neighbour, the ray cast shows about it.
    auto explained = [&](int x, int y) {
      for (const Piece& p : pieces) {
        bool passes = false;
        for (int k = 0; k <= 16 && !passes; ++k) {
          const double t = k / 16.0;
          passes = Near({p.from.u + t * (p.to.u - p.from.u),
                         p.from.v + t * (p.to.v - p.from.v)},
                        x, y, kReach);
        }
        if (!passes) continue;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const auto cell = cellAt(x + dx, y + dy);
            if (cell && std::abs(cell->first - p.i) <= 1 &&
                std::abs(cell->second - p.j) <= 1) {
              return true;
            }
          }
        }
      }
      return false;
    };
    int astray = 0;
    for (const auto& [x, y] : drawn) astray += explained(x, y) ? 0 : 1;
    EXPECT_EQ(astray, 0);
    // Pieces whose middle shows a cell well away from theirs are hidden.
    int hidden = 0;
    for (const Piece& p : pieces) {
      const auto cell =
          cellAt(static_cast<int>(std::floor((p.from.u + p.to.u) / 2)),
                 static_cast<int>(std::floor((p.from.v + p.to.v) / 2)));
      if (cell && (std::abs(cell->first - p.i) > 2 ||
                   std::abs(cell->second - p.j) > 2)) {
        ++hidden;
      }
    }
    EXPECT_GT(hidden, 20);
  }
}

// Mesh lines lie on the lattice lines MeshLineIndices picks, cut where the
// surface is: seen from above, each pixel in their colour is next to one
// of those lines, and each line is drawn from border to border.
TEST(ModernPaintTest, MeshLinesLieOnTheLatticeLinesPicked) {
  const Surface surface = SurfaceOf("sin(x)*cos(y)", {-2, 2, -2, 2, 60, 60});
  const graph3d::MeshLines mesh(surface.Grid(), 5, false);
  const std::vector<std::int32_t> picked = graph3d::MeshLineIndices(60, 5);
  graph3d::CellLines lines;
  lines.mesh = &mesh;
  lines.meshColour = kLineColour;
  const Shot s = Framed(surface, 0, 90, Projection::kOrthographic);
  const graph3d::test::PixelSet drawn = LinePixels(surface, s.view, lines);
  ASSERT_EQ(picked.size(), 5u);
  auto at = [&](std::int32_t i, std::int32_t j) {
    return s.view.ToPicture(s.view.ToCamera(surface.PointAt(i, j)));
  };
  // Each line picked, along y and along x, as its lattice points.
  std::vector<std::vector<graph3d::PicturePoint>> meshLines;
  for (const std::int32_t k : picked) {
    std::vector<graph3d::PicturePoint> column, row;
    for (std::int32_t m = 0; m <= 60; ++m) {
      column.push_back(at(k, m));
      row.push_back(at(m, k));
    }
    meshLines.push_back(column);
    meshLines.push_back(row);
  }
  // Seen from above a lattice line is straight in the picture: a pixel is
  // on it within a pixel of the line through its ends.
  int astray = 0;
  for (const auto& [x, y] : drawn) {
    astray += std::none_of(
        meshLines.begin(), meshLines.end(),
        [&, x = x, y = y](const std::vector<graph3d::PicturePoint>& line) {
          const graph3d::PicturePoint p = line.front(), q = line.back();
          const double du = q.u - p.u, dv = q.v - p.v;
          const double cross = (x + 0.5 - p.u) * dv - (y + 0.5 - p.v) * du;
          return std::fabs(cross) / std::hypot(du, dv) <= 1.0;
        });
  }
  EXPECT_EQ(astray, 0);
  int missing = 0;
  for (const std::vector<graph3d::PicturePoint>& line : meshLines) {
    for (const graph3d::PicturePoint p : line) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          found = drawn.count({static_cast<int>(std::floor(p.u)) + dx,
                               static_cast<int>(std::floor(p.v)) + dy}) > 0;
        }
      }
      missing += found ? 0 : 1;
    }
  }
  EXPECT_EQ(missing, 0);
}

}  // namespace
}  // namespace persplot::testing
