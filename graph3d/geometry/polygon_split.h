// Cutting a flat convex polygon of space in two by a plane: the step that
// lets polygons be drawn back to front where they cross or overlap.
#pragma once

#include <vector>

#include "graph3d/types.h"

namespace graph3d {

// The points p with normal . p = offset; normal of unit length. Its front
// is where normal . p > offset.
struct Plane3 {
  Point3 normal;
  double offset = 0.0;

  double Distance(Point3 p) const {
    return normal.x * p.x + normal.y * p.y + normal.z * p.z - offset;
  }
};

// The plane of a flat polygon, its normal turned as (c3 - c2) x (c1 - c2)
// of a triangle c1 c2 c3 (Newell's sum, so that every corner counts);
// false for a polygon without area.
bool PlaneOfPolygon(const Point3* corners, int count, Plane3& plane);

enum class PlaneSide {
  kFront,     // every corner in front or on the plane, one in front
  kBack,      // every corner behind or on the plane, one behind
  kOn,        // every corner on the plane
  kSpanning,  // corners on both sides
};

// Where the polygon lies; a corner nearer the plane than `epsilon` counts
// as on it, so that rounding cannot cut a sliver off a polygon that merely
// touches the plane.
PlaneSide SideOfPolygon(const Point3* corners, int count, const Plane3& plane,
                        double epsilon);

// The parts of a spanning convex polygon in front of the plane and behind
// it, appended to `front` and `back` in the polygon's winding, with their
// corner counts returned (0 for a part that has lost its area). Corners on
// the plane go to both parts; an edge that crosses is cut where it meets
// the plane, worked out from its ends in one fixed order, so that two
// polygons sharing the edge are cut at the same point to the bit. What the
// polygon carries beyond its corners (its face, its colour) is the same
// for both parts: the caller keeps it.
struct SplitCounts {
  int front = 0;
  int back = 0;
};
SplitCounts SplitPolygon(const Point3* corners, int count, const Plane3& plane,
                         double epsilon, std::vector<Point3>& front,
                         std::vector<Point3>& back);

}  // namespace graph3d
