#include "graph3d/view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace graph3d {
namespace {

double Radians(double degrees) { return degrees * (std::numbers::pi / 180.0); }

// The near plane sits this fraction of the eye's distance in front of it:
// close enough to keep whatever a user could mean to see, far enough that
// s = D * cx / w stays finite for any coordinates that are.
constexpr double kNearFraction = 0x1p-30;

// u = (s - X1) * scaleU >= 0 with s = D * cx / w and w > 0, multiplied out
// so that no division is needed: sign * (D * cx - X1 * w) >= 0. The same
// form serves the other three edges.
ClipPlane EdgePlane(double acrossCoefficient, bool vertical,
                    double depthCoefficient) {
  ClipPlane plane;
  if (vertical) {
    plane.b = acrossCoefficient;
  } else {
    plane.a = acrossCoefficient;
  }
  plane.c = depthCoefficient;
  const double largest =
      std::max(std::fabs(acrossCoefficient), std::fabs(depthCoefficient));
  plane.a /= largest;
  plane.b /= largest;
  plane.c /= largest;
  return plane;
}

double Sign(double value) { return value < 0.0 ? -1.0 : 1.0; }

}  // namespace

View::View(double alpha, double beta, double distance, PictureWindow window,
           std::int32_t width, std::int32_t height)
    : distance_(distance),
      // A distance so small that the fraction underflows still keeps the
      // near plane in front of the eye, where w > 0.
      nearDepth_(std::max(distance * kNearFraction,
                          std::numeric_limits<double>::min())),
      window_(window),
      width_(width),
      height_(height) {
  const double a = Radians(alpha);
  const double b = Radians(beta);
  const double sinA = std::sin(a), cosA = std::cos(a);
  const double sinB = std::sin(b), cosB = std::cos(b);
  e1_ = {-sinA, cosA, 0.0};
  e2_ = {-sinB * cosA, -sinB * sinA, cosB};
  n_ = {cosA * cosB, sinA * cosB, sinB};
  eye_ = {distance * n_.x, distance * n_.y, distance * n_.z};
  scaleU_ = width / (window.X2 - window.X1);
  scaleV_ = height / (window.Y2 - window.Y1);

  // Inside means 0 <= u <= W and 0 <= v <= H, with u growing with s when
  // scaleU > 0 and v growing as t falls when scaleV > 0.
  const double su = Sign(scaleU_);
  const double sv = Sign(scaleV_);
  clipPlanes_[0] = {0.0, 0.0, 1.0, -nearDepth_};
  clipPlanes_[1] = EdgePlane(su * distance, false, -su * window.X1);
  clipPlanes_[2] = EdgePlane(-su * distance, false, su * window.X2);
  clipPlanes_[3] = EdgePlane(-sv * distance, true, sv * window.Y2);
  clipPlanes_[4] = EdgePlane(sv * distance, true, -sv * window.Y1);
}

void PlaneExtent::Add(const View& view, Point3 point) {
  const CameraPoint p = view.ToCamera(point);
  if (!(p.w >= view.NearDepth())) return;
  double s, t;
  view.PlaneCoordinates(p, s, t);
  if (!std::isfinite(s) || !std::isfinite(t)) return;
  left = std::min(left, s);
  right = std::max(right, s);
  bottom = std::min(bottom, t);
  top = std::max(top, t);
}

}  // namespace graph3d
