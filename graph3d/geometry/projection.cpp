#include "graph3d/geometry/projection.h"

#include "graph3d/draw3d.h"
#include "graph3d/fault.h"
#include "graph3d/geometry/exact_rounding.h"
#include "graph3d/geometry/finite_check.h"

namespace graph3d {

void SetWindow(TDraw3D& draw) {
  const double x1 = draw.WinX1, x2 = draw.WinX2;
  const double y1 = draw.WinY1, y2 = draw.WinY2;
  const double width = draw.Image.Width();
  const double height = draw.Image.Height();
  draw.ScaleX = CheckedDivide(width, RequireFinite(x2 - x1));
  draw.ScaleY = CheckedDivide(height, RequireFinite(y2 - y1));
  draw.OffsetX = RequireFinite(-x1 * draw.ScaleX);
  draw.OffsetY = RequireFinite(y2 * draw.ScaleY);
}

void ProjectCentral(const TDraw3D& draw, Point3 p, Point3& q) {
  const Point3 e = draw.Eye;
  const Point3 n = draw.PlaneNormal;
  const double eye_side = RequireFinite(-(n.x * e.x) - n.y * e.y - n.z * e.z);
  const double along_normal =
      RequireFinite((p.x - e.x) * n.x + (p.y - e.y) * n.y + (p.z - e.z) * n.z);
  // Zero when p lies in the plane through the eye parallel to the picture.
  const double lambda = CheckedDivide(eye_side, along_normal);
  q.x = RequireFinite((p.x - e.x) * lambda + e.x);
  q.y = RequireFinite((p.y - e.y) * lambda + e.y);
  q.z = RequireFinite((p.z - e.z) * lambda + e.z);
}

void PlaneCoords(const TDraw3D& draw, Point3 p, double& s, double& t) {
  const auto& basis = draw.PlaneBasis;
  s = RequireFinite(p.x * basis[0][0] + p.y * basis[1][0] + p.z * basis[2][0]);
  t = RequireFinite(p.x * basis[0][1] + p.y * basis[1][1] + p.z * basis[2][1]);
}

std::int32_t MapX(const TDraw3D& draw, double s) {
  return RoundExactAffine(draw.ScaleX, s, draw.OffsetX);
}

// OffsetY - ScaleY * t: rows grow downward while t grows upward.
std::int32_t MapY(const TDraw3D& draw, double t) {
  return RoundExactAffine(-draw.ScaleY, t, draw.OffsetY);
}

}  // namespace graph3d
