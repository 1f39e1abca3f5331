#include "graph3d/geometry/polygon_triangles.h"

#include <algorithm>
#include <vector>

namespace graph3d {
namespace {

// Twice the signed area of a, b, c in the plane of x and y.
double Turn(Point3 a, Point3 b, Point3 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool SamePlace(Point3 p, Point3 q) { return p.x == q.x && p.y == q.y; }

// Whether p lies within the triangle or on its sides, other than at a
// corner: another corner there would make the ear's new side run through
// the polygon's outline.
bool Within(Point3 p, Point3 a, Point3 b, Point3 c, double turn) {
  if (SamePlace(p, a) || SamePlace(p, b) || SamePlace(p, c)) return false;
  return turn * Turn(a, b, p) >= 0.0 && turn * Turn(b, c, p) >= 0.0 &&
         turn * Turn(c, a, p) >= 0.0;
}

}  // namespace

int TrianglesOfPolygon(const Point3* corners, int count, double turn,
                       std::uint8_t (*triangles)[3]) {
  if (count < 3 || count > 255) return 0;
  std::vector<std::uint8_t> left(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) left[k] = static_cast<std::uint8_t>(k);
  int remaining = count, made = 0;
  while (remaining > 3) {
    bool cut = false;
    for (int k = 0; k < remaining && !cut; ++k) {
      const int a = left[(k + remaining - 1) % remaining], b = left[k],
                c = left[(k + 1) % remaining];
      if (turn * Turn(corners[a], corners[b], corners[c]) < 0.0) continue;
      bool empty = true;  // no other corner within the ear
      for (int m = 0; m < remaining && empty; ++m) {
        const int q = left[m];
        if (q == a || q == b || q == c) continue;
        empty = !Within(corners[q], corners[a], corners[b], corners[c], turn);
      }
      if (!empty) continue;
      triangles[made][0] = static_cast<std::uint8_t>(a);
      triangles[made][1] = static_cast<std::uint8_t>(b);
      triangles[made][2] = static_cast<std::uint8_t>(c);
      ++made;
      left.erase(left.begin() + k);
      --remaining;
      cut = true;
    }
    if (!cut) break;
  }
  for (int k = 1; k + 1 < remaining; ++k) {
    triangles[made][0] = left[0];
    triangles[made][1] = left[k];
    triangles[made][2] = left[k + 1];
    ++made;
  }
  return made;
}

}  // namespace graph3d
