#include "graph3d/geometry/polygon_split.h"

#include <cmath>
#include <cstddef>

namespace graph3d {
namespace {

bool Before(Point3 a, Point3 b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

// Where edge a-b, whose ends lie on opposite sides, meets the plane.
Point3 Crossing(Point3 a, double da, Point3 b, double db) {
  if (Before(b, a)) {
    std::swap(a, b);
    std::swap(da, db);
  }
  const double t = da / (da - db);
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

int Side(double distance, double epsilon) {
  return distance > epsilon ? 1 : distance < -epsilon ? -1 : 0;
}

// Appends a corner unless it repeats the one before.
void Add(std::vector<Point3>& part, std::size_t start, Point3 p) {
  if (part.size() > start && part.back() == p) return;
  part.push_back(p);
}

// The part's corner count once a closing repeat is dropped; a part of
// fewer than three corners is removed.
int Close(std::vector<Point3>& part, std::size_t start) {
  if (part.size() - start > 1 && part.back() == part[start]) part.pop_back();
  const auto count = static_cast<int>(part.size() - start);
  if (count >= 3) return count;
  part.resize(start);
  return 0;
}

}  // namespace

bool PlaneOfPolygon(const Point3* corners, int count, Plane3& plane) {
  Point3 n{0.0, 0.0, 0.0};
  Point3 centre{0.0, 0.0, 0.0};
  for (int k = 0; k < count; ++k) {
    const Point3 a = corners[k];
    const Point3 b = corners[(k + 1) % count];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
    centre.x += a.x;
    centre.y += a.y;
    centre.z += a.z;
  }
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  plane.normal = {n.x / length, n.y / length, n.z / length};
  plane.offset = (plane.normal.x * centre.x + plane.normal.y * centre.y +
                  plane.normal.z * centre.z) /
                 count;
  return true;
}

PlaneSide SideOfPolygon(const Point3* corners, int count, const Plane3& plane,
                        double epsilon) {
  bool front = false, back = false;
  for (int k = 0; k < count; ++k) {
    const int side = Side(plane.Distance(corners[k]), epsilon);
    front = front || side > 0;
    back = back || side < 0;
  }
  if (front && back) return PlaneSide::kSpanning;
  if (front) return PlaneSide::kFront;
  if (back) return PlaneSide::kBack;
  return PlaneSide::kOn;
}

SplitCounts SplitPolygon(const Point3* corners, int count, const Plane3& plane,
                         double epsilon, std::vector<Point3>& front,
                         std::vector<Point3>& back) {
  const std::size_t frontStart = front.size();
  const std::size_t backStart = back.size();
  double previous = plane.Distance(corners[count - 1]);
  for (int k = 0; k < count; ++k) {
    const Point3 from = corners[(k + count - 1) % count];
    const Point3 to = corners[k];
    const double distance = plane.Distance(to);
    const int fromSide = Side(previous, epsilon);
    const int toSide = Side(distance, epsilon);
    if (fromSide * toSide < 0) {
      const Point3 cut = Crossing(from, previous, to, distance);
      Add(front, frontStart, cut);
      Add(back, backStart, cut);
    }
    if (toSide >= 0) Add(front, frontStart, to);
    if (toSide <= 0) Add(back, backStart, to);
    previous = distance;
  }
  return {Close(front, frontStart), Close(back, backStart)};
}

}  // namespace graph3d
