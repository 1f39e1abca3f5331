// Cutting a flat convex polygon by a plane: where it lies, what each part
// keeps, and cuts that two neighbours agree on to the bit.
#include "graph3d/geometry/polygon_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace graph3d {
namespace {

constexpr double kEpsilon = 1e-9;
const Plane3 kGround{{0.0, 0.0, 1.0}, 0.0};  // z = 0, front above

// Twice the area of a flat polygon (the length of Newell's sum).
double TwiceArea(const std::vector<Point3>& p) {
  Point3 n;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const Point3 a = p[k], b = p[(k + 1) % p.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
}

struct SplitCase {
  std::string name;
  std::vector<Point3> corners;
  PlaneSide side;
  int frontCorners;  // of the parts, when it spans
  int backCorners;
};

const SplitCase kCases[] = {
    {"above", {{0, 0, 1}, {1, 0, 1}, {0, 1, 2}}, PlaneSide::kFront, 0, 0},
    {"below", {{0, 0, -1}, {1, 0, -1}, {0, 1, -2}}, PlaneSide::kBack, 0, 0},
    {"one corner touches", {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}},
     PlaneSide::kFront, 0, 0},
    {"an edge lies on it", {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}},
     PlaneSide::kBack, 0, 0},
    {"in the plane", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, PlaneSide::kOn, 0, 0},
    {"a sliver within epsilon stays whole",
     {{0, 0, -1e-12}, {1, 0, 1}, {0, 1, 1}}, PlaneSide::kFront, 0, 0},
    {"just beyond epsilon is cut",
     {{0, 0, -1e-8}, {1, 0, 1}, {0, 1, 1}}, PlaneSide::kSpanning, 4, 3},
    {"through two corners", {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}},
     PlaneSide::kSpanning, 3, 3},
    {"through a corner and an edge", {{0, 0, 0}, {1, 0, 1}, {1, 0, -1}},
     PlaneSide::kSpanning, 3, 3},
    {"two edges cut", {{0, 0, -1}, {2, 0, 1}, {-2, 0, 1}},
     PlaneSide::kSpanning, 4, 3},
    {"a quad cut across", {{0, 0, -1}, {1, 0, -1}, {1, 0, 1}, {0, 0, 1}},
     PlaneSide::kSpanning, 4, 4},
};

TEST(PolygonSplit, SidesAndParts) {
  for (const SplitCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const int count = static_cast<int>(c.corners.size());
    EXPECT_EQ(SideOfPolygon(c.corners.data(), count, kGround, kEpsilon), c.side);
    if (c.side != PlaneSide::kSpanning) continue;
    std::vector<Point3> front{{9, 9, 9}}, back;  // appended after what is there
    const SplitCounts counts =
        SplitPolygon(c.corners.data(), count, kGround, kEpsilon, front, back);
    EXPECT_EQ(counts.front, c.frontCorners);
    EXPECT_EQ(counts.back, c.backCorners);
    ASSERT_EQ(front.size(), 1u + counts.front);
    front.erase(front.begin());
    for (const Point3& p : front) EXPECT_GE(p.z, -kEpsilon);
    for (const Point3& p : back) EXPECT_LE(p.z, kEpsilon);
    // The parts cover the polygon, nothing more.
    EXPECT_NEAR(TwiceArea(front) + TwiceArea(back), TwiceArea(c.corners), 1e-12);
    // Each part keeps the polygon's winding, so its face's sides.
    Plane3 whole, part;
    ASSERT_TRUE(PlaneOfPolygon(c.corners.data(), count, whole));
    ASSERT_TRUE(PlaneOfPolygon(front.data(), counts.front, part));
    EXPECT_NEAR(part.normal.x * whole.normal.x + part.normal.y * whole.normal.y +
                    part.normal.z * whole.normal.z,
                1.0, 1e-12);
  }
}

TEST(PolygonSplit, NeighboursAreCutAtTheSamePoint) {
  // Triangles a b c and b a d share the edge a b, walked the other way.
  const Point3 a{0.1, 0.3, -0.7}, b{0.9, -0.2, 0.45}, c{0.7, 0.8, 0.3},
               d{-0.3, -0.6, 0.2};
  const Plane3 tilted{{0.6, 0.0, 0.8}, 0.05};
  const Point3 first[3] = {a, b, c};
  const Point3 second[3] = {b, a, d};
  std::vector<Point3> front1, back1, front2, back2;
  SplitPolygon(first, 3, tilted, kEpsilon, front1, back1);
  SplitPolygon(second, 3, tilted, kEpsilon, front2, back2);
  // a lies behind, b in front: each front part holds b and the cut of
  // a b, the only other point the two parts can share.
  auto same = [](Point3 p, Point3 q) {
    return p.x == q.x && p.y == q.y && p.z == q.z;
  };
  int shared = 0;
  for (const Point3& p : front1) {
    if (same(p, b)) continue;
    for (const Point3& q : front2) shared += same(p, q);
  }
  EXPECT_EQ(shared, 1);
}

TEST(PolygonSplit, PlaneOfAPolygonFacesLikeACell) {
  // (c3 - c2) x (c1 - c2), the cells' normal, points up here.
  const Point3 cell[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.1}, {0, 1, 0.1}};
  Plane3 plane;
  ASSERT_TRUE(PlaneOfPolygon(cell, 3, plane));
  EXPECT_GT(plane.normal.z, 0.9);
  EXPECT_NEAR(plane.Distance(cell[0]), 0.0, 1e-15);
  const Point3 line[3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  EXPECT_FALSE(PlaneOfPolygon(line, 3, plane));
}

}  // namespace
}  // namespace graph3d
