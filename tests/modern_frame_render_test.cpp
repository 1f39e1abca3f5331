// The modern picture's box and frame through the app's render: what any
// formula, domain and picture shape gets by default.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/modern/modern_content.h"
#include "app/modern/modern_picture.h"
#include "app/picture/measuring_canvas.h"
#include "graph3d/pick_buffer.h"

namespace persplot {
namespace {

// Builds surfaces from formulas and checks how the modern picture places, lights and labels them.
// Some tests read only the computed layout, which needs no painting; others paint and look at the
// pixels, or at a pick buffer that tells where the surface landed. Where a test uses both, layout
// and painting must get the same surface, camera, aim, look and size, or the two would describe
// different pictures.
graph3d::Surface SurfaceOf(const std::string& formula, graph3d::Lattice lattice) {
  std::string message;
  std::optional<graph3d::Surface> surface = BuildSurface(formula, lattice, message);
  EXPECT_TRUE(surface) << message;
  return std::move(*surface);
}

// Only the two angles of the eye vary between tests; its distance and the light stay fixed, so
// that differences come from what a test changes.
ModernCamera Camera(double alpha, double beta) {
  return {alpha, beta, kPanelEyeDistance, 60.0, 30.0};
}

ModernLayout Layout(const graph3d::Surface& surface, const ModernCamera& camera,
                    const ModernAim& aim, const ModernLook& look,
                    PictureSize size) {
  // Label sizes are measured without a picture to draw on, so a layout can be checked without
  // painting.
  const MeasuringCanvas measure;
  return LayOutModern(surface, HeightsShown(surface, aim.heights), camera, aim,
                      look, size, LabelSize(size), measure);
}

struct Extent {
  // Starts inside out, so the first corner sets all four sides. Picture coordinates grow
  // downwards: top is the smallest v.
  double left = HUGE_VAL, right = -HUGE_VAL, top = HUGE_VAL, bottom = -HUGE_VAL;
};

Extent BoxCorners(const ModernLayout& layout) {
  Extent e;
  const graph3d::AxesBox& box = layout.placement.box;
  // Each bit of the number picks the low or high end of one axis: corner 5, binary 101, is high x,
  // low y, high z.
  for (int corner = 0; corner < 8; ++corner) {
    const graph3d::PicturePoint p = layout.view.ToPicture(layout.view.ToCamera(
        {corner & 1 ? box.high[0] : box.low[0], corner & 2 ? box.high[1] : box.low[1],
         corner & 4 ? box.high[2] : box.low[2]}));
    e.left = std::min(e.left, p.u);
    e.right = std::max(e.right, p.u);
    e.top = std::min(e.top, p.v);
    e.bottom = std::max(e.bottom, p.v);
  }
  return e;
}

TEST(ModernFrameRenderTest, TheWholeBoxFillsThePlotAreaForAnyFormulaAndShape) {
  // Heights that strain the scaling: a small spread on a large offset, very large and very small
  // ranges, and a constant, whose range is zero.
  const char* formulas[] = {"-4*exp(-x^2-y^2)", "123456.789+x*y",
                            "1000000*sin(x)*cos(y)", "0.000001*x*y", "x*y+10",
                            "5"};
  // A domain about the origin, one away from it, and one 400 wide in x but only 1 in y.
  const graph3d::Lattice domains[] = {{-2, 2, -2, 2, 20, 20},
                                      {10, 14, 10, 14, 20, 20},
                                      {-100, 300, 0, 1, 20, 20}};
  const PictureSize shapes[] = {{500, 500}, {800, 300}, {300, 800}, {90, 60}};
  ModernLook labelled;
  // Axes and colour bar need room of their own, so each look is checked against the plot area of
  // its own layout.
  labelled.axes = true;
  labelled.colouring = Colouring::kHeight;
  for (const char* formula : formulas) {
    for (const graph3d::Lattice& domain : domains) {
      const graph3d::Surface surface = SurfaceOf(formula, domain);
      for (const PictureSize size : shapes) {
        for (const ModernLook& look : {ModernLook{}, labelled}) {
          for (const double alpha : {20.0, 135.0}) {
            for (const double beta : {30.0, -60.0, 90.0}) {
              SCOPED_TRACE(::testing::Message()
                           << formula << " x1=" << domain.x1 << " " << size.width
                           << "x" << size.height << " axes=" << look.axes
                           << " alpha=" << alpha << " beta=" << beta);
              const ModernLayout layout =
                  Layout(surface, Camera(alpha, beta), ModernAim(), look, size);
              const graph3d::PictureRect& area = layout.view.PlotArea();
              const Extent e = BoxCorners(layout);
              EXPECT_GE(e.left, area.left - 1e-9);
              EXPECT_LE(e.right, area.right + 1e-9);
              EXPECT_GE(e.top, area.top - 1e-9);
              EXPECT_LE(e.bottom, area.bottom + 1e-9);
              // The box need only fill one direction well, as its shape rarely matches the area's.
              // A box 200 wide in an area of 400 and 90 high in one of 100 scores 0.9 and passes.
              EXPECT_GE(std::max((e.right - e.left) / (area.right - area.left),
                                 (e.bottom - e.top) / (area.bottom - area.top)),
                        0.5);
            }
          }
        }
      }
    }
  }
}

// Seen from straight above, a flat square domain shows as a rectangle of
// the box's ratios (x down the picture at alpha 0), whatever the picture's
// shape.
TEST(ModernFrameRenderTest, AFlatSquareFromAboveKeepsTheBoxRatios) {
  const graph3d::Surface surface = SurfaceOf("0", {-1, 1, -1, 1, 4, 4});
  ModernAim aim;
  // The domain is square, so the expected 2 to 1 can only come from these ratios.
  aim.ratios = {2.0, 1.0, 0.75};
  for (const PictureSize size : {PictureSize{500, 500}, PictureSize{900, 300},
                                 PictureSize{300, 900}, PictureSize{120, 80}}) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    graph3d::PickBuffer pick;
    ModernPainting how;
    // The pick buffer marks the pixels the surface covers, whatever their colour, so frame lines
    // and background need no telling apart by colour.
    how.pick = &pick;
    PaintModernFrame(surface, Camera(0, 90), aim, size, {}, how);
    int left = size.width, right = -1, top = size.height, bottom = -1;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        if (pick.At(x, y) == graph3d::PickBuffer::kNothing) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    // With nothing drawn, right is still -1 and the test stops here, before a meaningless extent
    // is used as a divisor.
    ASSERT_GE(right, left);
    const double across = right - left + 1;
    const double down = bottom - top + 1;
    // Leaves room for the rounding of edges to whole pixels: 100 pixels across allow 197 to 203
    // down.
    EXPECT_NEAR(down / across, 2.0, 3.0 / across);
  }
}

// The frame holds the box from every horizontal angle: turning the eye
// never changes the scale or the framing.
TEST(ModernFrameRenderTest, TheFrameStaysAsTheEyeGoesRound) {
  const graph3d::Surface surface =
      SurfaceOf("x*y+10", {10, 14, -1, 3, 20, 20});
  for (const double beta : {-45.0, 0.0, 30.0, 89.0}) {
    for (const auto projection :
         {graph3d::Projection::kCentral, graph3d::Projection::kOrthographic}) {
      ModernAim aim;
      aim.projection = projection;
      // The layout at alpha 0 is the reference for every other angle with this beta and
      // projection.
      const graph3d::PictureMapping first =
          Layout(surface, Camera(0, beta), aim, {}, {640, 400}).view.Mapping();
      // Runs from 7 to 689 degrees, almost two turns; no direction comes up twice, since 31 and
      // 360 share no factor.
      for (double alpha = 7; alpha < 720; alpha += 31) {
        const graph3d::PictureMapping m =
            Layout(surface, Camera(alpha, beta), aim, {}, {640, 400}).view.Mapping();
        // Compared exactly: the mapping may not take alpha into account at all, as even a rounding
        // difference would fail.
        EXPECT_EQ(m.scaleU, first.scaleU);
        EXPECT_EQ(m.left, first.left);
        EXPECT_EQ(m.top, first.top);
      }
    }
  }
}

// The light falls in box space: a surface a million times taller is lit as
// the plain one.
TEST(ModernFrameRenderTest, AScaledSurfaceIsLitAsThePlainOne) {
  const graph3d::Lattice lattice{-2, 2, -2, 2, 30, 30};
  const graph3d::FrameBuffer plain = PaintModernPicture(
      SurfaceOf("sin(x)*cos(y)", lattice), Camera(20, 30), ModernAim(), {300, 300}, {});
  const graph3d::FrameBuffer tall = PaintModernPicture(
      SurfaceOf("1000000*sin(x)*cos(y)", lattice), Camera(20, 30), ModernAim(),
      {300, 300}, {});
  int differ = 0;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 300 * 3; ++x) {
      // A byte off by one is let pass, since heights a million times larger round differently on
      // their way into the box.
      if (std::abs(plain.ScanLine(y)[x] - tall.ScanLine(y)[x]) > 1) ++differ;
    }
  }
  // Half a percent of the 270000 colour bytes, that is fewer than 1350, may differ by more.
  EXPECT_LT(differ, 300 * 300 * 3 / 200);
}

// Two boxes given by centre and size overlap when their centres are closer than half the summed
// sizes in both directions. Touching is allowed: widths 20 and 10 with centres 15 apart do not
// overlap.
bool Overlap(const graph3d::AxesLabel& a, const graph3d::AxesLabel& b) {
  return std::fabs(a.centre.u - b.centre.u) < (a.size.width + b.size.width) / 2 &&
         std::fabs(a.centre.v - b.centre.v) < (a.size.height + b.size.height) / 2;
}

// The same strict test against a rectangle given by its edges, so a label may touch the bar.
bool Overlap(const graph3d::AxesLabel& a, const graph3d::PictureRect& r) {
  return a.centre.u + a.size.width / 2 > r.left &&
         a.centre.u - a.size.width / 2 < r.right &&
         a.centre.v + a.size.height / 2 > r.top &&
         a.centre.v - a.size.height / 2 < r.bottom;
}

// Small pictures drop labels rather than crowd them: no two overlap, none
// reaches into the colour bar, and the surface stays out of the bar's zone
// even zoomed.
TEST(ModernFrameRenderTest, LabelsNeverOverlapEachOtherOrTheBar) {
  const graph3d::Surface surface = SurfaceOf("-4*exp(-x^2-y^2)", {-2, 2, -2, 2, 30, 30});
  ModernLook look;
  look.axes = true;
  look.colouring = Colouring::kHeight;
  const MeasuringCanvas measure;
  struct View {
    double alpha;
    double zoom;
  };
  for (const PictureSize size :
       {PictureSize{40, 40}, PictureSize{70, 60}, PictureSize{100, 100},
        PictureSize{160, 100}, PictureSize{250, 250}, PictureSize{500, 500},
        PictureSize{1000, 300}}) {
    for (const View v : {View{20, 1}, View{110, 1}, View{250, 1}, View{20, 3},
                         View{110, 3}, View{250, 3}}) {
      SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height
                                        << " alpha=" << v.alpha << " zoom=" << v.zoom);
      ModernAim aim;
      // Zoom 3 enlarges the surface beyond its fitted size, which is when it could run into the
      // bar's zone.
      aim.framing.zoom = v.zoom;
      const ModernCamera camera = Camera(v.alpha, 30);
      const ModernLayout layout = Layout(surface, camera, aim, look, size);
      // Even the smallest size must have a bar, and the checks below read it through the
      // pointer-like member.
      ASSERT_TRUE(layout.bar);
      std::vector<graph3d::AxesLabel> labels =
          LayOutModernAxes(layout, LabelSize(size), measure).labels;
      // Done before the bar's own labels join the list: those belong to the bar, and this limit is
      // for the axes' labels alone.
      for (const graph3d::AxesLabel& label : labels) {
        EXPECT_FALSE(Overlap(label, layout.bar->bar)) << label.text;
        EXPECT_LE(label.centre.u + label.size.width / 2, layout.bar->zoneLeft);
      }
      labels.insert(labels.end(), layout.bar->labels.begin(),
                    layout.bar->labels.end());
      for (std::size_t i = 0; i < labels.size(); ++i) {
        // Starting at i + 1 takes each pair once and never a label with itself.
        for (std::size_t k = i + 1; k < labels.size(); ++k) {
          EXPECT_FALSE(Overlap(labels[i], labels[k]))
              << labels[i].text << " and " << labels[k].text;
        }
      }
      graph3d::PickBuffer pick;
      ModernPainting how;
      how.pick = &pick;
      PaintModernFrame(surface, camera, aim, size, look, how);
      // Rounded down, so the column the border runs through is checked too: 430.6 starts at 430.
      // The lower bound of 0 keeps the scan inside the picture.
      const int barZone =
          static_cast<int>(std::max(0.0, std::floor(layout.bar->zoneLeft)));
      for (int y = 0; y < size.height; ++y) {
        for (int x = barZone; x < size.width; ++x) {
          // ASSERT ends the test at the first stray pixel instead of reporting thousands of them.
          ASSERT_EQ(pick.At(x, y), graph3d::PickBuffer::kNothing) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace persplot
