// The rims of holes in the modern picture: found once with the surface and
// kept with it, drawn round (against the analytic circle projected by the
// same view), cut at the heights shown, the same bytes on any number of
// threads, and the normals kept from picture to picture giving the bytes
// of normals made anew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/modern/modern_picture.h"
#include "app/modern/surface_normals.h"
#include "graph3d/pick_buffer.h"
#include "graph3d/rim.h"
#include "tests/support/modern_scene.h"
#include "tests/support/pixels.h"

namespace persplot {
namespace {

constexpr const char* kDome = "sqrt(1-x^2-y^2)";
constexpr graph3d::Lattice kDomeLattice{-1.2, 1.2, -1.2, 1.2, 12, 12};
constexpr graph3d::RgbColor kWhite{255, 255, 255};

graph3d::Surface Built(const std::string& formula,
                       const graph3d::Lattice& lattice,
                       Renderer language = Renderer::kModern) {
  std::string message;
  const std::optional<graph3d::Surface> surface =
      BuildSurface(SurfaceFormula(formula, language), lattice, message);
  EXPECT_EQ(message, "");
  return surface ? *surface : graph3d::Surface(lattice);
}

// The eye at the control panel's distance.
ModernCamera CameraAt(double alpha, double beta) {
  return testing::Camera(alpha, beta, kPanelEyeDistance);
}

bool Background(const graph3d::FrameBuffer& picture, int x, int y) {
  const std::uint8_t* p = picture.ScanLine(y) + 3 * x;
  return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

// Where a point of the data lands in the picture.
graph3d::PicturePoint Projected(const graph3d::View& view, graph3d::Point3 p) {
  return view.ToPicture(view.ToCamera(p));
}

// The lattice normals and the rims' for the surface and look, and which
// holes have rims: what the modern surface keeps, and what it must not.
TEST(ModernRims, FoundOnceWithTheModernSurface) {
  const graph3d::Surface dome = Built(kDome, kDomeLattice);
  ASSERT_NE(dome.Rims(), nullptr);
  EXPECT_GT(dome.Rims()->Points().size(), 40u);
  EXPECT_GT(dome.Rims()->Evaluations(), 0);
  // The lattice's own count of undefined points, the rims' not added.
  std::int64_t undefined = 0;
  for (std::int32_t j = 0; j <= 12; ++j) {
    for (std::int32_t i = 0; i <= 12; ++i) undefined += !dome.Defined(i, j);
  }
  EXPECT_EQ(dome.Undefined().count, undefined);
  // The rim falls to 0, below every lattice point of this lattice.
  EXPECT_LT(dome.LowestHeight(), 0.01);
  EXPECT_EQ(graph3d::ThinnedSurface(dome, 2).Rims(), nullptr);
  // None where nothing or everything is defined, nor for the classic
  // picture's Fit Picture.
  EXPECT_EQ(Built("x*y", kDomeLattice).Rims(), nullptr);
  EXPECT_EQ(Built("sqrt(-1-x^2)", kDomeLattice).Rims(), nullptr);
  EXPECT_EQ(Built("sqr(1-sqr(x)-sqr(y))", kDomeLattice, Renderer::kClassic)
                .Rims(),
            nullptr);
}

// The automatic height range frames a rim that ends (the dome's falls to
// 0, below its lattice) and cuts one that runs into a pole (ln(x*y) at the
// axes, its rim points far below every lattice point) where the lattice
// ends. The colours by height run to the rim as well, as far as the cut
// (the cells it cuts draw their parts down to it).
TEST(ModernRims, AutomaticRangeTakesARimInAndCutsAPole) {
  const ShownHeights dome =
      HeightsShown(Built(kDome, {-1.25, 1.15, -1.3, 1.1, 12, 12}), {});
  EXPECT_LT(dome.low, 0.01);
  EXPECT_EQ(dome.cutBelow, -HUGE_VAL);
  ASSERT_TRUE(dome.colours);
  EXPECT_LT(dome.colourLow, 0.01);
  const graph3d::Surface log = Built("ln(x*y)", {-2, 2, -2, 2, 30, 30});
  double lowestOnLattice = HUGE_VAL;
  for (std::int32_t j = 0; j <= 30; ++j) {
    for (std::int32_t i = 0; i <= 30; ++i) {
      if (log.Defined(i, j)) {
        lowestOnLattice = std::min(lowestOnLattice, log.Height(i, j));
      }
    }
  }
  ASSERT_LT(log.LowestHeight(), lowestOnLattice - 5);
  const ShownHeights shown = HeightsShown(log, {});
  EXPECT_EQ(shown.low, lowestOnLattice);
  EXPECT_EQ(shown.cutBelow, lowestOnLattice);
  EXPECT_EQ(shown.colourLow, lowestOnLattice);
}

// The dome seen straight down in orthographic projection: its outline is
// the unit circle, and at 12 segments the picture's is that circle within
// a pixel, flat and smooth, whole and zoomed past the picture's border:
// every pixel whose centre lies more than a pixel inside the projected
// circle is drawn, every one more than a pixel outside is not.
TEST(ModernRims, DomeFromAboveIsRoundWithinAPixel) {
  struct Case {
    const char* name;
    Shading shading;
    bool edges;
    double zoom;
  };
  const Case cases[] = {
      {"flat", Shading::kFlat, false, 1.0},
      {"smooth", Shading::kSmooth, false, 1.0},
      {"edges", Shading::kFlat, true, 1.0},
      {"zoomed past the border", Shading::kSmooth, false, 1.6},
  };
  const graph3d::Surface dome = Built(kDome, kDomeLattice);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModernLook look;
    look.shading = c.shading;
    look.edges = c.edges;
    ModernAim aim;
    aim.projection = graph3d::Projection::kOrthographic;
    aim.framing.zoom = c.zoom;
    const ModernFrame frame =
        PaintModernFrame(dome, CameraAt(0, 90), aim, {300, 300}, look);
    const graph3d::View& view = frame.layout.view;
    const graph3d::PicturePoint centre = Projected(view, {0, 0, 0});
    const graph3d::PicturePoint east = Projected(view, {1, 0, 0});
    const graph3d::PicturePoint north = Projected(view, {0, 1, 0});
    const double radius = std::hypot(east.u - centre.u, east.v - centre.v);
    ASSERT_NEAR(std::hypot(north.u - centre.u, north.v - centre.v), radius,
                1e-9 * radius);
    ASSERT_GT(radius, 60.0);  // a cell is 12 pixels or more
    int wrong = 0, drawn = 0;
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 300; ++x) {
        const double r = std::hypot(x + 0.5 - centre.u, y + 0.5 - centre.v);
        const bool shown = !Background(frame.picture, x, y);
        drawn += shown;
        if ((r < radius - 1 && !shown) || (r > radius + 1 && shown)) {
          if (++wrong <= 5) ADD_FAILURE() << "pixel " << x << ", " << y;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(drawn, 3 * radius * radius);  // most of the disc is inside
  }
}

// The rims' parts are cut at the heights shown as whole cells are: seen
// from the side, nothing lies below the lowest height shown nor above the
// highest, though the rim falls to 0; and the cut is drawn up to.
TEST(ModernRims, PartsAreCutAtTheHeightsShown) {
  struct Case {
    double low, high;
  };
  const graph3d::Surface dome = Built(kDome, kDomeLattice);
  for (const Case c : {Case{0.2, 2}, Case{-1, 0.5}, Case{0.3, 0.6}}) {
    SCOPED_TRACE(::testing::Message() << c.low << " ... " << c.high);
    for (const Shading shading : {Shading::kFlat, Shading::kSmooth}) {
      ModernLook look;
      look.shading = shading;
      ModernAim aim;
      aim.projection = graph3d::Projection::kOrthographic;
      aim.heights.kind = HeightLimitKind::kGiven;
      aim.heights.low = c.low;
      aim.heights.high = c.high;
      const ModernFrame frame =
          PaintModernFrame(dome, CameraAt(30, 0), aim, {240, 240}, look);
      const graph3d::View& view = frame.layout.view;
      const double bottom = Projected(view, {0, 0, std::max(c.low, 0.0)}).v;
      const double top = Projected(view, {0, 0, std::min(c.high, 1.0)}).v;
      int outside = 0, nearBottom = 0;
      for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 240; ++x) {
          if (Background(frame.picture, x, y)) continue;
          const double v = y + 0.5;
          outside += v < top - 1 || v > bottom + 1;
          nearBottom += std::fabs(v - bottom) < 2;
        }
      }
      EXPECT_EQ(outside, 0);
      EXPECT_GT(nearBottom, 20);
    }
  }
}

// A cut cell's part reaches past the rows its lattice corners span (the
// steep dome's rim falls far below every lattice point near it): the
// painters that share the picture by bands still draw it to the byte as
// one does, its pick buffer too, seen from above and below, flat and
// smooth, with edges and cut at the heights shown.
TEST(ModernRims, BandsPaintTheBytesOfOnePainter) {
  struct Case {
    const char* formula;
    graph3d::Lattice lattice;
    double alpha, beta;
    Shading shading;
    bool edges;
    double low, high;
  };
  constexpr graph3d::Lattice kOffset{-1.25, 1.15, -1.3, 1.1, 12, 12};
  constexpr graph3d::Lattice kFine{-1.2, 1.2, -1.2, 1.2, 40, 40};
  const Case cases[] = {
      {kDome, kDomeLattice, 30, 20, Shading::kSmooth, false, 0, 0},
      {kDome, kFine, 200, -35, Shading::kSmooth, true, 0, 0},
      {kDome, kDomeLattice, 120, 10, Shading::kFlat, true, 0, 0},
      {kDome, kFine, 30, 25, Shading::kFlat, false, 0.1, 0.7},
      {"sqrt(sqrt(1-x^2-y^2))", kOffset, 30, 15, Shading::kFlat, false, 0, 0},
      {"sqrt(sqrt(1-x^2-y^2))", kOffset, 250, 8, Shading::kSmooth, true, 0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.formula << " in "
                                      << c.lattice.segmentsX << " segments, "
                                      << c.alpha << ", " << c.beta);
    const graph3d::Surface surface = Built(c.formula, c.lattice);
    ModernLook look;
    look.shading = c.shading;
    look.edges = c.edges;
    look.colouring = Colouring::kHeight;
    ModernAim aim;
    if (c.high > c.low) {
      aim.heights.kind = HeightLimitKind::kGiven;
      aim.heights.low = c.low;
      aim.heights.high = c.high;
    }
    graph3d::PickBuffer onePick;
    ModernPainting how;
    how.threads = 1;
    how.pick = &onePick;
    const graph3d::FrameBuffer one = PaintModernPicture(
        surface, CameraAt(c.alpha, c.beta), aim, {200, 160}, look, how);
    for (const unsigned threads : {2u, 3u, 7u, 16u}) {
      graph3d::PickBuffer pick;
      how.threads = threads;
      how.pick = &pick;
      const graph3d::FrameBuffer several = PaintModernPicture(
          surface, CameraAt(c.alpha, c.beta), aim, {200, 160}, look, how);
      EXPECT_TRUE(graph3d::test::SamePixels(several, one)) << threads;
      int differing = 0;
      for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 200; ++x) {
          differing += pick.At(x, y) != onePick.At(x, y);
        }
      }
      EXPECT_EQ(differing, 0) << threads;
    }
  }
}

// A pixel of a cut cell's part tells the point of that part it shows: seen
// at the pixel's centre, within the rim, not the cell triangle's plane
// through its undefined corner.
TEST(ModernRims, PickedPointLiesOnThePart) {
  const graph3d::Surface dome = Built(kDome, kDomeLattice);
  for (const double beta : {35.0, -35.0}) {
    SCOPED_TRACE(beta);
    graph3d::PickBuffer pick;
    ModernPainting how;
    how.pick = &pick;
    const ModernFrame frame =
        PaintModernFrame(dome, CameraAt(30, beta), ModernAim(), {200, 160},
                         ModernLook(), how);
    const graph3d::View& view = frame.layout.view;
    int found = 0;
    for (int y = 0; y < 160; ++y) {
      for (int x = 0; x < 200; ++x) {
        const std::optional<graph3d::Point3> p =
            graph3d::PointUnderPixel(dome, view, pick, x, y);
        ASSERT_EQ(p.has_value(), !Background(frame.picture, x, y))
            << x << ", " << y;
        if (!p) continue;
        ++found;
        EXPECT_LE(std::hypot(p->x, p->y), 1.0 + 1e-9);
        EXPECT_GE(p->z, 0.0);
        const graph3d::PicturePoint q = Projected(view, *p);
        EXPECT_NEAR(q.u, x + 0.5, 1e-6);
        EXPECT_NEAR(q.v, y + 0.5, 1e-6);
      }
    }
    EXPECT_GT(found, 2000);
  }
}

// Normals kept from picture to picture give the bytes of normals made for
// each, from another angle and in a box of other proportions too, where
// they must be made again.
TEST(ModernRims, KeptNormalsGiveTheBytesOfNewOnes) {
  const graph3d::Surface dome =
      Built(kDome, {-1.2, 1.2, -1.2, 1.2, 30, 30});
  ModernLook look;
  look.shading = Shading::kSmooth;
  SurfaceNormals kept;
  ModernPainting keeping;
  keeping.normals = &kept;
  struct View {
    double alpha, beta, boxZ;
  };
  for (const View v : {View{30, 30, 1}, View{210, -30, 1}, View{30, 30, 0.3}}) {
    SCOPED_TRACE(::testing::Message() << v.alpha << ", " << v.beta << ", box "
                                      << v.boxZ);
    ModernAim aim;
    aim.ratios.z = v.boxZ;
    const ModernCamera camera = CameraAt(v.alpha, v.beta);
    const graph3d::FrameBuffer fresh =
        PaintModernPicture(dome, camera, aim, {160, 120}, look);
    const graph3d::FrameBuffer fromKept =
        PaintModernPicture(dome, camera, aim, {160, 120}, look, keeping);
    EXPECT_TRUE(graph3d::test::SamePixels(fromKept, fresh));
  }
}

}  // namespace
}  // namespace persplot
