#include "graph3d/geometry/camera.h"

#include <array>
#include <cmath>
#include <numbers>

#include "graph3d/draw3d.h"
#include "graph3d/fault.h"
#include "graph3d/geometry/vector.h"

namespace graph3d {
namespace {

constexpr double kQuadrant = 90.0;         // degrees
constexpr double kFourthQuadrant = 270.0;  // degrees

double Radians(double degrees) { return degrees * (std::numbers::pi / 180.0); }

// The point at horizontal angle alpha and elevation beta (degrees), at
// distance r from the origin. For finite arguments every product stays
// within |r|; only a non-finite angle (sin/cos of it: NaN) can fault here.
Point3 Sph(double alpha, double beta, double r) {
  const double a = Radians(alpha);
  const double b = Radians(beta);
  return {CheckResult(r * std::cos(a) * std::cos(b)),
          CheckResult(r * std::sin(a) * std::cos(b)),
          CheckResult(r * std::sin(b))};
}

// The cosine of the angle between p and q. No length guard: the camera's
// vectors are never zero once the axis points exist.
double Cosine(Point3 p, Point3 q) {
  return CheckedDivide(CheckedDivide(VecDot(p, q), VecLength(p)), VecLength(q));
}

// sqrt(1 - c^2). At whole multiples of 90 degrees c is -1 up to rounding,
// and a residue below zero stands for the exact 0.
double Sine(double c) {
  const double residue = 1.0 - c * c;
  return residue < 0.0 ? 0.0 : std::sqrt(residue);
}

using Basis = std::array<std::array<double, 2>, 3>;
enum Row { kRowX = 0, kRowY = 1, kRowZ = 2 };

// Turns both axes by +90 degrees about z.
void QuarterTurn(Basis& basis) {
  const std::array<double, 2> old_x = basis[kRowX];
  basis[kRowX] = {-basis[kRowY][0], -basis[kRowY][1]};
  basis[kRowY] = old_x;
}

}  // namespace

void SetupCamera(TDraw3D& draw) {
  const double alpha = draw.ViewAlpha;
  const double beta = draw.ViewBeta;
  draw.Eye = Sph(alpha, beta, draw.ViewDistance);

  // The basis is built for an angle in the first quadrant (or a little
  // beyond, for alpha > 270) and turned into place afterwards.
  double reduced = alpha;
  int quarter_turns = 0;
  if (reduced > kQuadrant) {
    reduced = reduced - kQuadrant;
    ++quarter_turns;
  }
  if (reduced > kQuadrant) {
    reduced = reduced - kQuadrant;
    ++quarter_turns;
  }

  const Point3 n = Sph(reduced, beta, 1.0);
  draw.PlaneNormal = n;

  // Where the plane n.P = 1, tangent to the unit sphere at n, meets the
  // axes; alpha = 0 or beta = 0 leaves no such point on y or z.
  const Point3 origin{};
  const Point3 on_x{CheckedDivide(1.0, n.x), 0.0, 0.0};
  const Point3 on_y{0.0, CheckedDivide(1.0, n.y), 0.0};
  const Point3 on_z{0.0, 0.0, CheckedDivide(1.0, n.z)};

  Point3 n_to_x, n_to_y, n_to_z, x_to_origin, x_to_n, y_to_origin, y_to_n;
  VecSub(n, on_x, n_to_x);
  VecSub(n, on_y, n_to_y);
  VecSub(n, on_z, n_to_z);
  VecSub(on_x, origin, x_to_origin);
  VecSub(on_x, n, x_to_n);
  VecSub(on_y, origin, y_to_origin);
  VecSub(on_y, n, y_to_n);

  // c1, c2: angles at n between the images of x, y and the image of z
  // (up); c3, c4: the lengths of the images of the x and y unit vectors.
  const double c1 = Cosine(n_to_x, n_to_z);
  const double c2 = Cosine(n_to_y, n_to_z);
  const double c3 = Cosine(x_to_origin, x_to_n);
  const double c4 = Cosine(y_to_origin, y_to_n);

  Basis basis;
  basis[kRowX] = {-c3 * Sine(c1), c3 * c1};
  basis[kRowY] = {c4 * Sine(c2), c4 * c2};
  basis[kRowZ] = {0.0, std::cos(Radians(beta))};

  if (alpha > kQuadrant) {
    draw.PlaneNormal = Sph(alpha, beta, 1.0);
    if (alpha >= kFourthQuadrant) {
      basis[kRowX][0] = -basis[kRowX][0];
      basis[kRowY][1] = -basis[kRowY][1];
    } else {
      for (int i = 0; i < quarter_turns; ++i) QuarterTurn(basis);
    }
  }
  draw.PlaneBasis = basis;
}

void SetupLight(Point3& light, double alpha, double beta, double distance) {
  light = Sph(alpha, beta, distance);
}

}  // namespace graph3d
