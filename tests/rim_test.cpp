// The rims of holes: crossings found by bisection on the triangles' sides,
// followed inside; the dome from above round within a pixel; the defined
// parts the cells draw, convex or not; the rims' normals.
#include "graph3d/rim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "graph3d/lattice_normals.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/polygon.h"
#include "graph3d/rim_normals.h"
#include "tests/support/pixels.h"

namespace graph3d {
namespace {

using Formula = std::function<double(double, double)>;

double Dome(double x, double y) {
  const double r = 1 - x * x - y * y;
  return r >= 0 ? std::sqrt(r) : NAN;
}

// Its opposite: a round hole of radius 1 in a funnel.
double Funnel(double x, double y) {
  const double r = x * x + y * y - 1;
  return r >= 0 ? std::sqrt(r) : NAN;
}

// 9 segments whose lattice line y = 0.995 runs just inside the circle's
// top between x = -0.15 and 0.15, both outside it: a side crossed twice.
constexpr Lattice kGrazing{-1.35, 1.35, -1.405, 1.295, 9, 9};

Surface Sampled(const Lattice& lattice, const Formula& f) {
  Surface surface(lattice);
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) {
    for (std::int32_t i = 0; i < lattice.PointsX(); ++i) {
      surface.SetHeight(i, j, f(lattice.X(i), lattice.Y(j)));
    }
  }
  return surface;
}

// The formula as the rim search calls it, counting the points asked for.
HeightsAt Counted(const Formula& f, std::int64_t& count) {
  return [&f, &count](std::span<const double> xs, std::span<const double> ys,
                      std::span<double> heights) {
    for (std::size_t k = 0; k < xs.size(); ++k) heights[k] = f(xs[k], ys[k]);
    count += static_cast<std::int64_t>(xs.size());
  };
}

// The area of a polygon in the plane of x and y, unsigned.
double Area(const DefinedPart& part) {
  double twice = 0.0;
  for (int k = 0; k < part.count; ++k) {
    const Point3 a = part.corners[k].position;
    const Point3 b = part.corners[(k + 1) % part.count].position;
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

// The same area summed over the part's triangles: equal where they cover
// it once.
double TrianglesArea(const DefinedPart& part) {
  double sum = 0.0;
  for (int k = 0; k < part.triangleCount; ++k) {
    const Point3 a = part.corners[part.triangles[k][0]].position;
    const Point3 b = part.corners[part.triangles[k][1]].position;
    const Point3 c = part.corners[part.triangles[k][2]].position;
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return sum;
}

// On every side of the lattice: one crossing where its ends differ, two
// where the circle passes between its ends outside (among the sides of
// the triangles it cuts), none elsewhere; every rim point on the circle
// within the last bisection step; the table counts what was evaluated.
TEST(FindRims, OnTheDomesCircle) {
  for (const Lattice& lattice : {Lattice{-1.2, 1.2, -1.2, 1.2, 12, 12},
                                 Lattice{-2, 2, -2, 2, 12, 12}, kGrazing}) {
    const Surface surface = Sampled(lattice, Dome);
    std::int64_t asked = 0;
    const RimTable rims = FindRims(surface, Counted(Dome, asked));
    const double cell = (lattice.x2 - lattice.x1) / lattice.segmentsX;
    const std::int32_t last = lattice.segmentsX;
    int once = 0, twice = 0;
    for (std::int32_t j = 0; j <= last; ++j) {
      for (std::int32_t i = 0; i <= last; ++i) {
        for (const LatticeEdge edge : {LatticeEdge::kAlongX,
                                       LatticeEdge::kAlongY,
                                       LatticeEdge::kDiagonal}) {
          const std::int32_t i2 = i + (edge == LatticeEdge::kAlongY ? 0 : 1);
          const std::int32_t j2 = j + (edge == LatticeEdge::kAlongX ? 0 : 1);
          if (i2 > last || j2 > last) continue;
          const std::span<const std::uint32_t> on = rims.OnEdge(i, j, edge);
          const bool differ = surface.Defined(i, j) != surface.Defined(i2, j2);
          if (differ) {
            ASSERT_EQ(on.size(), 1u) << i << ", " << j;
            ++once;
            continue;
          }
          // The segment's nearest point to the centre.
          const Point3 a = surface.PointAt(i, j), b = surface.PointAt(i2, j2);
          const double dx = b.x - a.x, dy = b.y - a.y;
          const double t = std::clamp(-(a.x * dx + a.y * dy) / (dx * dx + dy * dy),
                                      0.0, 1.0);
          const double nearest = std::hypot(a.x + t * dx, a.y + t * dy);
          if (on.size() == 2) {
            EXPECT_FALSE(surface.Defined(i, j));
            EXPECT_LT(nearest, 1.0);
            EXPECT_LT(rims.Points()[on[0]].along, rims.Points()[on[1]].along);
            ++twice;
          } else {
            EXPECT_EQ(on.size(), 0u);
          }
        }
      }
    }
    for (const RimPoint& rim : rims.Points()) {
      // Within a step of the longest way searched, the diagonal.
      const double r = std::hypot(rim.position.x, rim.position.y);
      EXPECT_LE(r, 1.0);
      EXPECT_GT(r, 1.0 - cell * std::sqrt(2.0) * std::ldexp(1.0, -RimOptions{}.steps));
      EXPECT_DOUBLE_EQ(rim.position.z, Dome(rim.position.x, rim.position.y));
    }
    EXPECT_GT(once, 20);
    EXPECT_EQ(asked, rims.Evaluations());
    if (lattice.segmentsX == 9) {
      EXPECT_EQ(twice, 1);
    }
  }
}

// The dome and the funnel from straight above, R = 250 pixels, 9 or 12
// segments: the whole triangles and every cut one's defined part, filled as
// the painter fills triangles, cover the disc (the dome) or all but the
// disc (the funnel) to within a pixel of its circle, both ways.
TEST(FindRims, RoundWithinAPixelFromAbove) {
  constexpr double kRadius = 250.0;
  constexpr int kSize = 700;
  auto picture = [](Point3 p) {
    return PicturePoint{kSize / 2.0 + kRadius * p.x, kSize / 2.0 - kRadius * p.y};
  };
  const Lattice kLattices[] = {{-1.2, 1.2, -1.2, 1.2, 12, 12},
                               {-1.3, 1.3, -1.3, 1.3, 12, 12},
                               {-2, 2, -2, 2, 12, 12},
                               kGrazing};
  for (const bool dome : {true, false}) {
    for (const Lattice& lattice : kLattices) {
      const Formula f = dome ? Dome : Funnel;
      const Surface surface = Sampled(lattice, f);
      std::int64_t asked = 0;
      const RimTable rims = FindRims(surface, Counted(f, asked));
      FrameBuffer image = test::WhiteBuffer(kSize, kSize);
      for (std::int32_t j = 0; j < lattice.segmentsY; ++j) {
        for (std::int32_t i = 0; i < lattice.segmentsX; ++i) {
          for (const CellTriangle t :
               {CellTriangle::kC1C2C3, CellTriangle::kC3C4C1}) {
            if (!rims.Cut(i, j, t)) {
              const bool first = t == CellTriangle::kC1C2C3;
              const std::int32_t ci[3] = {i, i + 1, first ? i + 1 : i};
              const std::int32_t cj[3] = {j, first ? j : j + 1, j + 1};
              bool whole = true;
              PicturePoint corners[3];
              for (int k = 0; k < 3; ++k) {
                whole = whole && surface.Defined(ci[k], cj[k]);
                corners[k] = picture(surface.PointAt(ci[k], cj[k]));
              }
              if (whole) FillConvexPolygon(image, corners, 3, {0, 0, 0});
              continue;
            }
            const DefinedPart part = rims.PartOf(i, j, t);
            for (int k = 0; k < part.triangleCount; ++k) {
              const PicturePoint corners[3] = {
                  picture(part.corners[part.triangles[k][0]].position),
                  picture(part.corners[part.triangles[k][1]].position),
                  picture(part.corners[part.triangles[k][2]].position)};
              FillConvexPolygon(image, corners, 3, {0, 0, 0});
            }
          }
        }
      }
      // Within the lattice, off the circle by more than a pixel.
      int wrong = 0;
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          const double u = x + 0.5 - kSize / 2.0, v = kSize / 2.0 - (y + 0.5);
          if (u < kRadius * lattice.x1 + 1 || u > kRadius * lattice.x2 - 1 ||
              v < kRadius * lattice.y1 + 1 || v > kRadius * lattice.y2 - 1) {
            continue;
          }
          const double r = std::hypot(u, v);
          const bool filled = image.ScanLine(y)[3 * x] == 0;
          const bool inside = r < kRadius - 1, outside = r > kRadius + 1;
          if ((dome ? inside : outside) && !filled) ++wrong;
          if ((dome ? outside : inside) && filled) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0) << (dome ? "dome" : "funnel") << " on "
                          << lattice.x1 << " ... " << lattice.x2 << ", "
                          << lattice.segmentsX << " segments";
    }
  }
}

// The defined part of a triangle for each way its three corners can be
// defined, the rim not followed inside: from the crossing where the
// outline enters the defined part, round in the triangle's order.
TEST(DefinedPart, EachPatternOfDefinedCorners) {
  struct Pattern {
    bool c1, c2, c3;
    const char* expected;  // corners c1 c2 c3, crossings on sides 12 23 31
  };
  const Pattern kPatterns[] = {
      {true, true, true, "whole"},         {false, false, false, "none"},
      {true, false, false, "31 c1 12"},    {false, true, false, "12 c2 23"},
      {false, false, true, "23 c3 31"},    {true, true, false, "31 c1 c2 23"},
      {true, false, true, "23 c3 c1 12"},  {false, true, true, "12 c2 c3 31"},
  };
  for (const Pattern& p : kPatterns) {
    // One cell, 0 ... 1 both ways; c4 defined (the other triangle's).
    const Lattice lattice{0, 1, 0, 1, 1, 1};
    Surface surface(lattice);
    surface.SetHeight(0, 0, p.c1 ? 1.0 : NAN);
    surface.SetHeight(1, 0, p.c2 ? 2.0 : NAN);
    surface.SetHeight(1, 1, p.c3 ? 3.0 : NAN);
    surface.SetHeight(0, 1, 4.0);
    // Inside the cell, the state of the nearest corner.
    const Formula nearest = [&](double x, double y) -> double {
      const bool left = x < 0.5, low = y < 0.5;
      const bool defined = left && low    ? p.c1
                           : !left && low ? p.c2
                           : !left        ? p.c3
                                          : true;
      return defined ? 5.0 : NAN;
    };
    std::int64_t asked = 0;
    const RimTable rims =
        FindRims(surface, Counted(nearest, asked), {6, 0, 1.0 / 256});
    std::string names;
    if (!rims.Cut(0, 0, CellTriangle::kC1C2C3)) {
      names = p.c1 ? "whole" : "none";
    }
    const DefinedPart part = rims.PartOf(0, 0, CellTriangle::kC1C2C3);
    for (int k = 0; k < part.count; ++k) {
      const Point3 q = part.corners[k].position;
      std::string name;
      if (!part.corners[k].onRim) {
        name = q.x == 0 ? "c1" : (q.y == 0 ? "c2" : "c3");
        EXPECT_EQ(part.corners[k].index, static_cast<std::size_t>(q.y * 2 + q.x));
      } else {
        const RimPoint& rim = rims.Points()[part.corners[k].index];
        name = rim.edge == LatticeEdge::kAlongX   ? "12"
               : rim.edge == LatticeEdge::kAlongY ? "23"
                                                  : "31";
        EXPECT_FALSE(rim.inside);
        EXPECT_EQ(q.z, 5.0) << name;
      }
      names += (names.empty() ? "" : " ") + name;
    }
    EXPECT_EQ(names, p.expected);
    EXPECT_EQ(part.triangleCount, part.count > 0 ? part.count - 2 : 0);
    EXPECT_NEAR(TrianglesArea(part), Area(part), 1e-12) << p.expected;
  }
}

// A quarter disc about c1, the only defined corner: both triangles are
// cut, share their crossing on the diagonal, and follow the rim inside in
// their own order, from the crossing that leaves to the one that enters.
TEST(DefinedPart, TheRimFollowedInside) {
  const Lattice lattice{0, 1, 0, 1, 1, 1};
  Surface surface(lattice);
  surface.SetHeight(0, 0, 1.0);
  const Formula quarter = [](double x, double y) {
    return x * x + y * y < 0.49 ? 0.0 : NAN;
  };
  std::int64_t asked = 0;
  const RimTable rims = FindRims(surface, Counted(quarter, asked), {20, 2, 0});
  const DefinedPart first = rims.PartOf(0, 0, CellTriangle::kC1C2C3);
  const DefinedPart second = rims.PartOf(0, 0, CellTriangle::kC3C4C1);
  // The crossing entering, c1, the one leaving, three points inside.
  ASSERT_EQ(first.count, 6);
  ASSERT_EQ(second.count, 6);
  EXPECT_FALSE(first.corners[1].onRim);
  EXPECT_FALSE(second.corners[1].onRim);
  EXPECT_EQ(first.corners[0].index, second.corners[2].index);  // diagonal
  for (const DefinedPart* part : {&first, &second}) {
    double previous = -HUGE_VAL;
    for (int k = 0; k < 5; ++k) {
      const Point3 q = part->corners[(2 + k) % part->count].position;
      EXPECT_NEAR(std::hypot(q.x, q.y), 0.7, 1e-6);
      const double angle = std::atan2(q.y, q.x);  // counter-clockwise
      EXPECT_GT(angle, previous);
      previous = angle;
    }
    EXPECT_NEAR(TrianglesArea(*part), Area(*part), 1e-12);
  }
  // Eight chords on the quarter circle, each over 11.25 degrees.
  const double chord = std::acos(-1.0) / 16;
  EXPECT_NEAR(Area(first) + Area(second), 8 * 0.49 * std::sin(chord) / 2, 1e-6);
}

// A rim across a side whose ends agree: a disc about c2 that reaches over
// the diagonal, where all three corners of the other triangle are
// undefined (a cap); and a hole about c1, its rim bending into the defined
// part (which is not convex). Their areas against those of the polygons
// the circle's points make: 8 chords over each arc.
TEST(DefinedPart, CapsAndBends) {
  const Lattice lattice{0, 1, 0, 1, 1, 1};
  const double kCapHalf = std::acos(std::sqrt(0.5) / 0.75);  // half its arc
  struct Case {
    const char* what;
    Formula formula;
    CellTriangle triangle;
    double area;
  };
  const Case kCases[] = {
      {"cap over the diagonal",
       [](double x, double y) {
         return (x - 1) * (x - 1) + y * y < 0.5625 ? 1.0 : NAN;
       },
       CellTriangle::kC3C4C1,
       // The triangle from the centre to the crossings, less the 8 that
       // the chords make with the centre.
       8 * 0.5625 * std::sin(kCapHalf / 4) / 2 -
           std::sqrt(0.5) * 0.75 * std::sin(kCapHalf)},
      {"hole about c1",
       [](double x, double y) { return x * x + y * y > 0.36 ? 1.0 : NAN; },
       CellTriangle::kC1C2C3,
       0.5 - 8 * 0.36 * std::sin(std::acos(-1.0) / 32) / 2},
  };
  for (const Case& c : kCases) {
    const Surface surface = Sampled(lattice, c.formula);
    std::int64_t asked = 0;
    const RimTable rims =
        FindRims(surface, Counted(c.formula, asked), {30, 3, 0});
    ASSERT_TRUE(rims.Cut(0, 0, c.triangle)) << c.what;
    const DefinedPart part = rims.PartOf(0, 0, c.triangle);
    EXPECT_NEAR(Area(part), c.area, 1e-7) << c.what;
    EXPECT_NEAR(TrianglesArea(part), Area(part), 1e-12) << c.what;
  }
}

// A tilted plane cut off by a circle: its rim and the step inward lie in
// the plane, so the rim keeps the plane's normal. The dome: the step
// inward climbs steeply, and the rim's normal lies nearly level, pointing
// away from the centre.
TEST(RimNormals, FollowTheChordFromTheNearestPoint) {
  const Lattice lattice{-1.3, 1.3, -1.3, 1.3, 12, 12};
  const AxisScale scale{1.0, 2.0, 0.5};
  const Formula plane = [](double x, double y) {
    return x * x + y * y <= 1 ? 0.4 * x - 0.3 * y : NAN;
  };
  for (const bool dome : {false, true}) {
    const Formula& f = dome ? Formula(Dome) : plane;
    const Surface surface = Sampled(lattice, f);
    std::int64_t asked = 0;
    const RimTable rims = FindRims(surface, Counted(f, asked));
    const std::vector<PackedNormal> lattices = LatticeNormals(surface, scale);
    const std::vector<PackedNormal> normals =
        RimNormals(rims, surface, lattices, scale);
    ASSERT_EQ(normals.size(), rims.Points().size());
    int leaning = 0;
    for (std::size_t k = 0; k < normals.size(); ++k) {
      const PackedNormal n = normals[k];
      const RimPoint& rim = rims.Points()[k];
      ASSERT_GE(rim.nearI, 0);
      if (!n.Defined()) {
        // Only a rim point on a lattice point that has no normal itself.
        const Point3 near = surface.PointAt(rim.nearI, rim.nearJ);
        EXPECT_EQ(near.x, rim.position.x);
        EXPECT_EQ(near.y, rim.position.y);
        EXPECT_FALSE(
            lattices[static_cast<std::size_t>(rim.nearJ) * 13 + rim.nearI].Defined());
        continue;
      }
      EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0, 1e-6);
      if (!dome) {
        // (-0.4 z/x, 0.3 z/y, 1) in the box's units, made unit.
        const double gx = 0.4 * scale.z / scale.x, gy = -0.3 * scale.z / scale.y;
        const double length = std::sqrt(gx * gx + gy * gy + 1);
        EXPECT_NEAR(n.x, -gx / length, 1e-5);
        EXPECT_NEAR(n.y, -gy / length, 1e-5);
        EXPECT_NEAR(n.z, 1 / length, 1e-5);
        continue;
      }
      // Outward in the box, along the circle's gradient there, and nearly
      // level: the dome stands straight up at its rim.
      const Point3 p = rim.position;
      EXPECT_GT(n.x * p.x / scale.x + n.y * p.y / scale.y, 0.0) << k;
      leaning += n.z < 0.2;
    }
    if (dome) {
      EXPECT_GT(leaning, static_cast<int>(normals.size()) * 9 / 10);
    }
  }
}

}  // namespace
}  // namespace graph3d
