#include "graph3d/mesh_normals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "graph3d/point_math.h"

namespace graph3d {
namespace {

using point_math::Cross;
using point_math::Dot;
using point_math::Minus;

void Add(Point3& sum, Point3 n) {
  sum.x += n.x;
  sum.y += n.y;
  sum.z += n.z;
}

bool Finite(Point3 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The normal of triangle a b c, (c - b) x (a - b), as the faces have it,
// added to each corner.
void AddTriangle(const std::vector<Point3>& box, std::uint32_t a,
                 std::uint32_t b, std::uint32_t c, std::vector<Point3>& sums) {
  const Point3 n = Cross(Minus(box[c], box[b]), Minus(box[a], box[b]));
  if (!Finite(n)) return;
  Add(sums[a], n);
  Add(sums[b], n);
  Add(sums[c], n);
}

// A point's place rounded to a grid far finer than any lattice, with its
// surface: points with the same key coincide but for rounding.
struct PlaceKey {
  std::int32_t surface;
  std::int64_t x, y, z;
  std::uint32_t point;

  auto Place() const { return std::tie(surface, x, y, z); }
};

}  // namespace

std::vector<Point3> MeshPointNormals(const Mesh& mesh, const BoxSpace& box) {
  std::vector<Point3> inBox(mesh.points.size());
  double extent = 0.0;
  for (std::size_t k = 0; k < inBox.size(); ++k) {
    inBox[k] = box.ToBox(mesh.points[k]);
    if (Finite(inBox[k])) {
      extent = std::max({extent, std::fabs(inBox[k].x), std::fabs(inBox[k].y),
                         std::fabs(inBox[k].z)});
    }
  }
  std::vector<Point3> sums(mesh.points.size());
  constexpr std::int32_t kUnused = -1;
  std::vector<std::int32_t> surfaceOf(mesh.points.size(), kUnused);
  for (const MeshFace& face : mesh.faces) {
    const std::uint32_t* c = face.corners;
    AddTriangle(inBox, c[0], c[1], c[2], sums);
    if (face.Quad()) AddTriangle(inBox, c[2], c[3], c[0], sums);
    for (int k = 0; k < (face.Quad() ? 4 : 3); ++k) {
      surfaceOf[c[k]] = face.surface;
    }
  }
  if (!(extent > 0.0)) return sums;

  // About 2^-30 of the mesh's size: rounding apart, only points that are
  // one share a key.
  const double perStep = std::ldexp(1.0, 30) / extent;
  std::vector<PlaceKey> keys;
  keys.reserve(mesh.points.size());
  for (std::size_t k = 0; k < inBox.size(); ++k) {
    if (surfaceOf[k] == kUnused) continue;
    const Point3 p = inBox[k];
    keys.push_back({surfaceOf[k], std::llround(p.x * perStep),
                    std::llround(p.y * perStep), std::llround(p.z * perStep),
                    static_cast<std::uint32_t>(k)});
  }
  std::sort(keys.begin(), keys.end(), [](const PlaceKey& a, const PlaceKey& b) {
    return std::tie(a.surface, a.x, a.y, a.z, a.point) <
           std::tie(b.surface, b.x, b.y, b.z, b.point);
  });
  std::vector<Point3> normals = sums;
  for (std::size_t first = 0; first < keys.size();) {
    std::size_t end = first + 1;
    while (end < keys.size() && keys[end].Place() == keys[first].Place()) ++end;
    if (end - first > 1) {
      // Those turned as the first one is, and the others.
      const Point3 lead = sums[keys[first].point];
      Point3 along{}, against{};
      for (std::size_t k = first; k < end; ++k) {
        const Point3 n = sums[keys[k].point];
        Add(Dot(n, lead) >= 0.0 ? along : against, n);
      }
      for (std::size_t k = first; k < end; ++k) {
        const Point3 n = sums[keys[k].point];
        normals[keys[k].point] = Dot(n, lead) >= 0.0 ? along : against;
      }
    }
    first = end;
  }
  return normals;
}

}  // namespace graph3d
