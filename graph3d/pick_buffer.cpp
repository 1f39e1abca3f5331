#include "graph3d/pick_buffer.h"

#include <algorithm>
#include <cmath>

#include "graph3d/rim.h"

namespace graph3d {
namespace {

CameraPoint Minus(CameraPoint a, CameraPoint b) {
  return {a.cx - b.cx, a.cy - b.cy, a.w - b.w};
}

CameraPoint Cross(CameraPoint a, CameraPoint b) {
  return {a.cy * b.w - a.w * b.cy, a.w * b.cx - a.cx * b.w,
          a.cx * b.cy - a.cy * b.cx};
}

double Dot(CameraPoint a, CameraPoint b) {
  return a.cx * b.cx + a.cy * b.cy + a.w * b.w;
}

// Where the line of sight meets the triangle's plane, by its barycentric
// weights (Moeller and Trumbore) in the eye's frame, kept on the triangle;
// `miss` tells how far outside it the weights lay (0 inside).
std::optional<Point3> Meet(const View& view, const Ray& ray,
                           const Point3 (&corners)[3], double& miss) {
  const CameraPoint a = view.ToCamera(corners[0]);
  const CameraPoint ab = Minus(view.ToCamera(corners[1]), a);
  const CameraPoint ac = Minus(view.ToCamera(corners[2]), a);
  const CameraPoint p = Cross(ray.direction, ac);
  const double determinant = Dot(ab, p);
  if (!(std::fabs(determinant) > 0.0)) return std::nullopt;  // seen edge-on
  const CameraPoint fromA = Minus(ray.origin, a);
  double second = Dot(fromA, p) / determinant;
  double third = Dot(ray.direction, Cross(fromA, ab)) / determinant;
  if (!std::isfinite(second) || !std::isfinite(third)) return std::nullopt;
  miss = std::max({0.0, -second, -third, second + third - 1.0});
  // The pixel's centre lies in the triangle's picture up to rounding; keep
  // the point on the triangle.
  second = std::clamp(second, 0.0, 1.0);
  third = std::clamp(third, 0.0, 1.0 - second);
  const double first = 1.0 - second - third;
  return Point3{
      first * corners[0].x + second * corners[1].x + third * corners[2].x,
      first * corners[0].y + second * corners[1].y + third * corners[2].y,
      first * corners[0].z + second * corners[1].z + third * corners[2].z};
}

}  // namespace

void PickBuffer::Reset(std::int32_t width, std::int32_t height) {
  width_ = std::max<std::int32_t>(width, 0);
  height_ = std::max<std::int32_t>(height, 0);
  ids_.assign(static_cast<std::size_t>(width_) * height_, kNothing);
}

std::optional<Point3> PointUnderPixel(const Surface& surface, const View& view,
                                      const PickBuffer& pick, std::int32_t x,
                                      std::int32_t y) {
  if (x < 0 || y < 0 || x >= pick.Width() || y >= pick.Height()) {
    return std::nullopt;
  }
  const std::uint32_t id = pick.At(x, y);
  const Lattice& lattice = surface.Grid();
  const std::uint32_t cell = id / 2;
  const auto cells = static_cast<std::uint32_t>(lattice.segmentsX) *
                     static_cast<std::uint32_t>(lattice.segmentsY);
  if (id == PickBuffer::kNothing || cell >= cells) return std::nullopt;
  const auto i = static_cast<std::int32_t>(cell % lattice.segmentsX);
  const auto j = static_cast<std::int32_t>(cell / lattice.segmentsX);
  const bool second = id % 2 != 0;
  const CellTriangle triangle =
      second ? CellTriangle::kC3C4C1 : CellTriangle::kC1C2C3;
  const Ray ray = view.RayThrough({x + 0.5, y + 0.5});
  const RimTable* rims = surface.Rims();
  if (rims != nullptr && rims->Cut(i, j, triangle)) {
    // The pixel shows one of the defined part's triangles: the one the
    // line of sight meets, or up to rounding comes nearest to.
    const DefinedPart part = rims->PartOf(i, j, triangle);
    std::optional<Point3> best;
    double bestMiss = HUGE_VAL;
    for (int k = 0; k < part.triangleCount; ++k) {
      const Point3 corners[3] = {part.corners[part.triangles[k][0]].position,
                                 part.corners[part.triangles[k][1]].position,
                                 part.corners[part.triangles[k][2]].position};
      double miss = HUGE_VAL;
      const std::optional<Point3> met = Meet(view, ray, corners, miss);
      if (met && miss < bestMiss) {
        best = met;
        bestMiss = miss;
      }
    }
    return best;
  }
  Point3 corners[3];
  if (!second) {
    corners[0] = surface.PointAt(i, j);
    corners[1] = surface.PointAt(i + 1, j);
    corners[2] = surface.PointAt(i + 1, j + 1);
  } else {
    corners[0] = surface.PointAt(i + 1, j + 1);
    corners[1] = surface.PointAt(i, j + 1);
    corners[2] = surface.PointAt(i, j);
  }
  double miss = 0.0;
  return Meet(view, ray, corners, miss);
}

}  // namespace graph3d
