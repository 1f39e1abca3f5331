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

using point_math::Finite;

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

CoincidentPoints FindCoincidentPoints(const Mesh& mesh) {
  constexpr std::int32_t kUnused = -1;
  std::vector<std::int32_t> surfaceOf(mesh.points.size(), kUnused);
  for (const MeshFace& face : mesh.faces) {
    for (int k = 0; k < (face.Quad() ? 4 : 3); ++k) {
      surfaceOf[face.corners[k]] = face.surface;
    }
  }
  Point3 extent{};
  for (std::size_t k = 0; k < mesh.points.size(); ++k) {
    const Point3 p = mesh.points[k];
    if (surfaceOf[k] == kUnused || !Finite(p)) continue;
    extent = {std::max(extent.x, std::fabs(p.x)),
              std::max(extent.y, std::fabs(p.y)),
              std::max(extent.z, std::fabs(p.z))};
  }
  // About 2^-30 of the mesh's size along each axis: rounding apart, only
  // points that are one share a key.
  auto perStep = [](double size) {
    return size > 0.0 ? std::ldexp(1.0, 30) / size : 0.0;
  };
  const Point3 steps{perStep(extent.x), perStep(extent.y), perStep(extent.z)};
  std::vector<PlaceKey> keys;
  keys.reserve(mesh.points.size());
  for (std::size_t k = 0; k < mesh.points.size(); ++k) {
    const Point3 p = mesh.points[k];
    if (surfaceOf[k] == kUnused || !Finite(p)) continue;
    keys.push_back({surfaceOf[k], std::llround(p.x * steps.x),
                    std::llround(p.y * steps.y), std::llround(p.z * steps.z),
                    static_cast<std::uint32_t>(k)});
  }
  std::sort(keys.begin(), keys.end(), [](const PlaceKey& a, const PlaceKey& b) {
    return std::tie(a.surface, a.x, a.y, a.z, a.point) <
           std::tie(b.surface, b.x, b.y, b.z, b.point);
  });
  CoincidentPoints coincident;
  for (std::size_t first = 0; first < keys.size();) {
    std::size_t end = first + 1;
    while (end < keys.size() && keys[end].Place() == keys[first].Place()) ++end;
    if (end - first > 1) {
      for (std::size_t k = first; k < end; ++k) {
        coincident.points.push_back(keys[k].point);
      }
      coincident.groupEnds.push_back(
          static_cast<std::uint32_t>(coincident.points.size()));
    }
    first = end;
  }
  return coincident;
}

void KeepCoincidentPoints(Mesh& mesh) {
  mesh.coincident =
      std::make_shared<const CoincidentPoints>(FindCoincidentPoints(mesh));
}

std::vector<Point3> MeshPointNormals(const Mesh& mesh, const BoxSpace& box) {
  std::vector<Point3> inBox(mesh.points.size());
  for (std::size_t k = 0; k < inBox.size(); ++k) {
    inBox[k] = box.ToBox(mesh.points[k]);
  }
  std::vector<Point3> sums(mesh.points.size());
  for (const MeshFace& face : mesh.faces) {
    const std::uint32_t* c = face.corners;
    AddTriangle(inBox, c[0], c[1], c[2], sums);
    if (face.Quad()) AddTriangle(inBox, c[2], c[3], c[0], sums);
  }
  CoincidentPoints found;
  if (!mesh.coincident) found = FindCoincidentPoints(mesh);
  const CoincidentPoints& coincident = mesh.coincident ? *mesh.coincident : found;
  std::vector<Point3> normals = sums;
  std::uint32_t first = 0;
  for (const std::uint32_t end : coincident.groupEnds) {
    // Those turned as the first one is, and the others.
    const Point3 lead = sums[coincident.points[first]];
    Point3 along{}, against{};
    for (std::uint32_t k = first; k < end; ++k) {
      const Point3 n = sums[coincident.points[k]];
      Add(Dot(n, lead) >= 0.0 ? along : against, n);
    }
    for (std::uint32_t k = first; k < end; ++k) {
      const std::uint32_t point = coincident.points[k];
      normals[point] = Dot(sums[point], lead) >= 0.0 ? along : against;
    }
    first = end;
  }
  return normals;
}

}  // namespace graph3d
