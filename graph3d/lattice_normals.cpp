#include "graph3d/lattice_normals.h"

#include <cmath>

namespace graph3d {
namespace {

struct Vector {
  double x, y, z;
};

// A neighbour of a lattice point along one lattice line: how far from it
// (in the formula's units, signed as the coordinate runs) and its height.
struct Neighbour {
  bool found = false;
  double offset = 0.0;
  double height = 0.0;
};

// The slope dz/d(coordinate) at a point of height `here` from its
// neighbours on either side: the parabola through the three where both
// are there (central differences on an even lattice), the line to the one
// where one is; false where neither is.
bool Slope(double here, Neighbour before, Neighbour after, double& slope) {
  if (before.found && after.found) {
    const double u1 = before.offset, u2 = after.offset;
    slope = ((before.height - here) * u2 * u2 - (after.height - here) * u1 * u1) /
            (u1 * u2 * (u2 - u1));
    return true;
  }
  const Neighbour& only = before.found ? before : after;
  if (!only.found) return false;
  slope = (only.height - here) / only.offset;
  return true;
}

// v scaled so that its largest component is 1 in magnitude; false where it
// has none or one is not finite.
bool Rescale(Vector& v) {
  const double largest =
      std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
  if (!(largest > 0.0) || !std::isfinite(largest)) return false;
  v = {v.x / largest, v.y / largest, v.z / largest};
  return true;
}

}  // namespace

PackedNormal LatticeNormal(const Surface& surface, AxisScale scale,
                           std::int32_t i, std::int32_t j,
                           const RimTable* rims) {
  if (!surface.Defined(i, j)) return {};
  const Lattice& lattice = surface.Grid();
  const double here = surface.Height(i, j);
  // The neighbour one step along x (dx = +-1) or y: the lattice point where
  // it is defined, else where the edge to it leaves the defined part.
  auto neighbour = [&](std::int32_t di, std::int32_t dj) {
    Neighbour n;
    const std::int32_t ni = i + di, nj = j + dj;
    if (ni < 0 || nj < 0 || ni > lattice.segmentsX || nj > lattice.segmentsY) {
      return n;
    }
    Point3 at;
    if (surface.Defined(ni, nj)) {
      at = surface.PointAt(ni, nj);
    } else {
      if (rims == nullptr) return n;
      const LatticeEdge edge = di != 0 ? LatticeEdge::kAlongX : LatticeEdge::kAlongY;
      const std::span<const std::uint32_t> on =
          rims->OnEdge(di < 0 ? ni : i, dj < 0 ? nj : j, edge);
      if (on.size() != 1) return n;
      at = rims->Points()[on[0]].position;
    }
    const Point3 p = surface.PointAt(i, j);
    n.offset = di != 0 ? at.x - p.x : at.y - p.y;
    n.height = at.z;
    n.found = n.offset != 0.0;
    return n;
  };
  double slopeX, slopeY;
  if (!Slope(here, neighbour(-1, 0), neighbour(1, 0), slopeX) ||
      !Slope(here, neighbour(0, -1), neighbour(0, 1), slopeY)) {
    return {};
  }
  // The tangents along the lattice's x and y in the box, each brought near
  // unit size first, so that their cross product cannot overflow.
  const double runX = lattice.x2 >= lattice.x1 ? 1.0 : -1.0;
  const double runY = lattice.y2 >= lattice.y1 ? 1.0 : -1.0;
  Vector alongX{scale.x * runX, 0.0, scale.z * slopeX * runX};
  Vector alongY{0.0, scale.y * runY, scale.z * slopeY * runY};
  if (!Rescale(alongX) || !Rescale(alongY)) return {};
  const Vector n{-alongX.z * alongY.y, -alongX.x * alongY.z,
                 alongX.x * alongY.y};
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (!(length > 0.0)) return {};
  return {static_cast<float>(n.x / length), static_cast<float>(n.y / length),
          static_cast<float>(n.z / length)};
}

std::vector<PackedNormal> LatticeNormals(const Surface& surface,
                                         AxisScale scale,
                                         const RimTable* rims,
                                         const CancelFlag* cancel) {
  const Lattice& lattice = surface.Grid();
  std::vector<PackedNormal> normals(lattice.PointCount());
  std::size_t index = 0;
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) {
    if (cancel != nullptr && cancel->Cancelled()) throw EvaluationCancelled();
    for (std::int32_t i = 0; i < lattice.PointsX(); ++i) {
      normals[index++] = LatticeNormal(surface, scale, i, j, rims);
    }
  }
  return normals;
}

}  // namespace graph3d
