// Normals at the lattice points: central differences inside, one-sided at
// the border and beside holes, in the box's proportions.
#include "graph3d/lattice_normals.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>

namespace graph3d {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Surface Sampled(const Lattice& lattice,
                const std::function<double(double, double)>& f) {
  Surface surface(lattice);
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) {
    for (std::int32_t i = 0; i < lattice.PointsX(); ++i) {
      surface.SetHeight(i, j, f(lattice.X(i), lattice.Y(j)));
    }
  }
  return surface;
}

// The unit dome, undefined beyond the unit circle, and its rim found on a
// surface sampled from it.
double Dome(double x, double y) {
  const double r = 1 - x * x - y * y;
  return r >= 0 ? std::sqrt(r) : NAN;
}

RimTable RimsOfTheDome(const Surface& surface) {
  return FindRims(surface, [](std::span<const double> xs,
                              std::span<const double> ys,
                              std::span<double> heights) {
    for (std::size_t k = 0; k < xs.size(); ++k) heights[k] = Dome(xs[k], ys[k]);
  });
}

// The unit vector along (x, y, z).
Point3 Unit(double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  return {x / length, y / length, z / length};
}

void ExpectNormal(PackedNormal n, Point3 expected) {
  EXPECT_NEAR(n.x, expected.x, 1e-6);
  EXPECT_NEAR(n.y, expected.y, 1e-6);
  EXPECT_NEAR(n.z, expected.z, 1e-6);
}

// z = x^2 + y^2 on -1 ... 1 in steps of 0.5 (h): a central difference of a
// square is its slope exactly, a one-sided one is off by h.
struct NormalCase {
  const char* what;
  std::int32_t i, j;
  double slopeX, slopeY;  // the differences' slopes in data units
};

class ParaboloidNormals : public ::testing::TestWithParam<NormalCase> {};

TEST_P(ParaboloidNormals, FromTheRightDifferences) {
  const NormalCase& c = GetParam();
  const Lattice lattice{-1, 1, -1, 1, 4, 4};
  Surface surface =
      Sampled(lattice, [](double x, double y) { return x * x + y * y; });
  surface.SetHeight(3, 1, kNaN);  // a hole right of (2, 1), above (3, 0)
  // The box doubles x and z: slopes in box units are z-scale / x-scale
  // times the data's along x, z-scale / y-scale along y.
  const AxisScale scale{2.0, 1.0, 2.0};
  ExpectNormal(LatticeNormal(surface, scale, c.i, c.j),
               Unit(-c.slopeX, -2 * c.slopeY, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParaboloidNormals,
    ::testing::Values(
        NormalCase{"inside", 1, 2, -1.0, 0.0},            // x -0.5, y 0
        NormalCase{"inside off centre", 3, 3, 1.0, 1.0},  // x 0.5, y 0.5
        // At x = -1 forward: (0.25 - 1) / 0.5.
        NormalCase{"left border", 0, 2, -1.5, 0.0},
        NormalCase{"right border", 4, 2, 1.5, 0.0},
        NormalCase{"bottom border", 2, 0, 0.0, -1.5},
        // (2, 1) at x 0, y -0.5: its right neighbour is the hole, so
        // backward along x: (0 - 0.25) / 0.5.
        NormalCase{"hole on the right", 2, 1, -0.5, -1.0}));

TEST(ParaboloidNormalsNone, WhereNoSlopeCanBeTaken) {
  const Lattice lattice{-1, 1, -1, 1, 4, 4};
  Surface surface =
      Sampled(lattice, [](double x, double y) { return x * x + y * y; });
  surface.SetHeight(1, 1, kNaN);
  surface.SetHeight(3, 1, kNaN);
  surface.SetHeight(0, 3, kNaN);
  surface.SetHeight(2, 3, kNaN);
  surface.SetHeight(4, 4, 1e308);
  surface.SetHeight(3, 4, -1e308);
  EXPECT_FALSE(LatticeNormal(surface, {}, 1, 1).Defined());  // undefined
  // (1, 3) has holes on both sides along x.
  EXPECT_FALSE(LatticeNormal(surface, {}, 1, 3).Defined());
  // (3, 0): the border below, a hole above.
  EXPECT_FALSE(LatticeNormal(surface, {}, 3, 0).Defined());
  // (4, 4): the difference along x is beyond the double range.
  EXPECT_FALSE(LatticeNormal(surface, {}, 4, 4).Defined());
  EXPECT_TRUE(LatticeNormal(surface, {}, 1, 2).Defined());
}

// Up where the lattice runs toward larger x and y or smaller both, down
// where it runs backwards along one of them: the way the cells' faces
// point, which decides the side the eye sees.
TEST(LatticeNormalOrientation, FollowsTheCells) {
  const double kDomains[][4] = {
      {0, 1, 0, 1}, {1, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 1, 0}};
  for (const auto& d : kDomains) {
    const Lattice lattice{d[0], d[1], d[2], d[3], 3, 3};
    const Surface surface = Sampled(
        lattice, [](double x, double y) { return 0.3 * x - 0.2 * y; });
    const Point3 c1{lattice.X(1), lattice.Y(1), surface.Height(1, 1)};
    const Point3 c2{lattice.X(2), lattice.Y(1), surface.Height(2, 1)};
    const Point3 c3{lattice.X(2), lattice.Y(2), surface.Height(2, 2)};
    const Point3 u{c3.x - c2.x, c3.y - c2.y, c3.z - c2.z};
    const Point3 v{c1.x - c2.x, c1.y - c2.y, c1.z - c2.z};
    const Point3 face{u.y * v.z - v.y * u.z, v.x * u.z - u.x * v.z,
                      u.x * v.y - v.x * u.y};
    const double length =
        std::sqrt(face.x * face.x + face.y * face.y + face.z * face.z);
    for (std::int32_t j = 0; j <= 3; ++j) {
      for (std::int32_t i = 0; i <= 3; ++i) {
        ExpectNormal(LatticeNormal(surface, {}, i, j),
                     {face.x / length, face.y / length, face.z / length});
      }
    }
  }
}

TEST(LatticeNormals, EveryPointInLatticeOrder) {
  const Lattice lattice{0, 2, 0, 1, 4, 3};
  const Surface surface =
      Sampled(lattice, [](double x, double y) { return x * y * y; });
  const std::vector<PackedNormal> normals = LatticeNormals(surface, {1, 2, 3});
  ASSERT_EQ(normals.size(), lattice.PointCount());
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) {
    for (std::int32_t i = 0; i < lattice.PointsX(); ++i) {
      const PackedNormal one = LatticeNormal(surface, {1, 2, 3}, i, j);
      const PackedNormal& kept = normals[j * lattice.PointsX() + i];
      EXPECT_EQ(kept.x, one.x);
      EXPECT_EQ(kept.y, one.y);
      EXPECT_EQ(kept.z, one.z);
    }
  }
}

void ExpectSameBits(PackedNormal n, PackedNormal expected) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(n.x),
            std::bit_cast<std::uint32_t>(expected.x));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(n.y),
            std::bit_cast<std::uint32_t>(expected.y));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(n.z),
            std::bit_cast<std::uint32_t>(expected.z));
}

// All the ways to them give the same bits at every point: the whole
// lattice at once, one point alone, a row, and a cell's corners
// as a painter asks for them. On surfaces with holes and rims,
// and with slopes steep beyond the double range or of undefined length.
TEST(LatticeNormals, AllWaysGiveTheSameBits) {
  Surface dome = Sampled({-1.2, 1.2, -1.2, 1.2, 40, 30}, Dome);
  const RimTable rims = RimsOfTheDome(dome);
  Surface steep = Sampled({0, 3, 0, 2, 12, 9},
                          [](double x, double y) { return x * y * y; });
  steep.SetHeight(4, 4, 1e300);                      // a square beyond
  steep.SetHeight(8, 3, -1e300);
  steep.SetHeight(6, 6, std::numeric_limits<double>::max());
  struct Case {
    const char* what;
    const Surface* surface;
    const RimTable* rims;
  };
  const AxisScale scale{1, 2, 3};
  for (const Case& c : {Case{"dome with rims", &dome, &rims},
                        Case{"dome without", &dome, nullptr},
                        Case{"steep", &steep, nullptr}}) {
    SCOPED_TRACE(c.what);
    const Surface& surface = *c.surface;
    const std::vector<PackedNormal> all =
        LatticeNormals(surface, scale, c.rims, nullptr, 1);
    const LatticeNormalMaker maker(surface, scale, c.rims);
    const Lattice& lattice = surface.Grid();
    std::vector<PackedNormal> row(lattice.PointsX());
    std::vector<std::uint8_t> room;
    for (std::int32_t j = 0; j < lattice.PointsY(); ++j) {
      maker.Row(j, row.data(), room);
      for (std::int32_t i = 0; i < lattice.PointsX(); ++i) {
        SCOPED_TRACE(::testing::Message() << "point " << i << ", " << j);
        const PackedNormal one = LatticeNormal(surface, scale, i, j, c.rims);
        const PackedNormal asked = row[i];
        const PackedNormal& kept = all[j * lattice.PointsX() + i];
        for (const PackedNormal& n : {kept, asked}) ExpectSameBits(n, one);
      }
    }
    // The corners of every cell together, as a cell that shows asks.
    for (std::int32_t j = 0; j < lattice.segmentsY; ++j) {
      for (std::int32_t i = 0; i < lattice.segmentsX; ++i) {
        SCOPED_TRACE(::testing::Message() << "cell " << i << ", " << j);
        PackedNormal corners[4];
        maker.Cell(i, j, corners);
        const std::int32_t is[4] = {i, i + 1, i + 1, i};
        const std::int32_t js[4] = {j, j, j + 1, j + 1};
        for (int k = 0; k < 4; ++k) {
          ExpectSameBits(corners[k],
                         LatticeNormal(surface, scale, is[k], js[k], c.rims));
        }
      }
    }
  }
}

// Next to a hole, the rim stands in for the undefined neighbour: on the
// unit dome the points beside its rim come nearer, on the whole, to the
// sphere's own normal (x, y, z), where the slope steepens toward the rim;
// points whose neighbours are all defined keep theirs to the bit.
TEST(LatticeNormalsBesideARim, NearerTheTrueNormal) {
  const Surface surface = Sampled({-1.2, 1.2, -1.2, 1.2, 24, 24}, Dome);
  const RimTable rims = RimsOfTheDome(surface);
  double errorWith = 0.0, errorWithout = 0.0;
  int beside = 0;
  for (std::int32_t j = 0; j <= 24; ++j) {
    for (std::int32_t i = 0; i <= 24; ++i) {
      if (!surface.Defined(i, j)) continue;
      const PackedNormal with = LatticeNormal(surface, {}, i, j, &rims);
      const PackedNormal without = LatticeNormal(surface, {}, i, j);
      const bool inner = surface.Defined(i - 1, j) && surface.Defined(i + 1, j) &&
                         surface.Defined(i, j - 1) && surface.Defined(i, j + 1);
      if (inner) {
        EXPECT_EQ(with.x, without.x);
        EXPECT_EQ(with.z, without.z);
        continue;
      }
      const Point3 p = surface.PointAt(i, j);  // the sphere's normal
      auto off = [&](PackedNormal n) {
        return std::acos(std::fmin(1.0, n.x * p.x + n.y * p.y + n.z * p.z));
      };
      if (!with.Defined()) {  // on the rim itself, both neighbours beyond
        EXPECT_FALSE(without.Defined());
        continue;
      }
      if (!without.Defined()) continue;
      errorWith += off(with);
      errorWithout += off(without);
      ++beside;
    }
  }
  ASSERT_GT(beside, 20);
  // Not every point gains (a parabola through a root's steep rise is only
  // so good), but together they do.
  EXPECT_LT(errorWith, 0.8 * errorWithout);
}

// A lattice large enough to be split by rows: the same normals from one
// thread and from several, holes and rims included; a set cancel flag ends
// the work on every thread.
TEST(LatticeNormals, SameOnAnyNumberOfThreadsAndCancellable) {
  const Surface surface = Sampled({-1.2, 1.2, -1.2, 1.2, 400, 300}, Dome);
  const RimTable rims = RimsOfTheDome(surface);
  const AxisScale scale{1, 2, 3};
  const std::vector<PackedNormal> one =
      LatticeNormals(surface, scale, &rims, nullptr, 1);
  const std::vector<PackedNormal> several =
      LatticeNormals(surface, scale, &rims, nullptr, 3);
  ASSERT_EQ(one.size(), several.size());
  std::size_t differing = 0, defined = 0;
  for (std::size_t k = 0; k < one.size(); ++k) {
    defined += one[k].Defined();
    differing += one[k].x != several[k].x || one[k].y != several[k].y ||
                 one[k].z != several[k].z;
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_GT(defined, one.size() / 2);

  CancelFlag cancel;
  cancel.Cancel();
  EXPECT_THROW(LatticeNormals(surface, scale, &rims, &cancel, 3),
               EvaluationCancelled);
}

}  // namespace
}  // namespace graph3d
