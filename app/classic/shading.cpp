#include "app/classic/shading.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "graph3d/draw3d.h"
#include "graph3d/fault.h"
#include "graph3d/geometry/vector.h"

// The rule is VecSub, VecCross and VecCosAngle applied to the corners, as
// the plot has always shaded. It runs once per cell, so it is written out
// here with the very same operations in the same order: every fault these
// can raise is the overflow fault, which leaves only the question whether
// one arises, so the finiteness checks of a stretch without branches are
// gathered into one.

namespace persplot {
namespace {

using graph3d::Point3;

// Vectors shorter than this have no usable direction (as in VecCosAngle).
constexpr double kShortestDirection = 1e-25;

// Gathers the bits of "x - x" for values that must be finite: +0 for a
// finite x, NaN otherwise, so they stay 0 exactly as long as every value is
// finite. Or-ing them keeps the checks independent of each other.
class FiniteCheck {
 public:
  double operator()(double value) {
    bits_ |= std::bit_cast<std::uint64_t>(value - value);
    return value;
  }
  void Require() const {
    if (bits_ != 0) graph3d::RaiseFault(graph3d::FaultKind::kOverflow);
  }

 private:
  std::uint64_t bits_ = 0;
};

// b - a, each component checked, as VecSub.
Point3 Sub(Point3 a, Point3 b, FiniteCheck& finite) {
  return {finite(b.x - a.x), finite(b.y - a.y), finite(b.z - a.z)};
}

double SumOfSquares(Point3 a) { return a.x * a.x + a.y * a.y + a.z * a.z; }

// VecLength: its plain root where that is faithful, else the function
// itself (which may raise the overflow fault).
double Length(Point3 a, double sumOfSquares) {
  constexpr double kSmallestFaithfulSum = 0x1p-960;
  if (sumOfSquares >= kSmallestFaithfulSum && std::isfinite(sumOfSquares)) {
    return std::sqrt(sumOfSquares);
  }
  return graph3d::VecLength(a);
}

// The normal with its length, computed when the rule first asks for it.
class Normal {
 public:
  explicit Normal(Point3 n) : n_(n), sumOfSquares_(persplot::SumOfSquares(n)) {}
  Point3 Vector() const { return n_; }
  double SumOfSquares() const { return sumOfSquares_; }
  double Length() {
    if (length_ < 0.0) length_ = persplot::Length(n_, sumOfSquares_);
    return length_;
  }

 private:
  Point3 n_;
  double sumOfSquares_;
  double length_ = -1.0;
};

// VecCosAngle(a, normal).
double CosAngle(Point3 a, Normal& normal) {
  const double lengthA = Length(a, SumOfSquares(a));
  if (lengthA < kShortestDirection) return 0.0;
  const double lengthB = normal.Length();
  if (lengthB < kShortestDirection) return 0.0;
  const Point3 b = normal.Vector();
  FiniteCheck finite;
  const double cosine =
      finite(finite(finite(a.x * b.x + a.y * b.y + a.z * b.z) / lengthA) /
             lengthB);
  finite.Require();
  return cosine;
}

// Whether VecCosAngle(toEye, normal) > 0. Where both lengths lie well inside
// the range and so does the dot product, neither quotient can overflow nor
// underflow to 0, and no step can fault: the sign of the dot product
// decides, without the roots and the divisions.
bool FacesEye(Point3 toEye, Normal& normal) {
  constexpr double kShortSquare = 1e-48;  // its root is well above 1e-25
  constexpr double kLongSquare = 0x1p200;
  const double eyeSquare = SumOfSquares(toEye);
  const double normalSquare = normal.SumOfSquares();
  if (eyeSquare >= kShortSquare && eyeSquare <= kLongSquare &&
      normalSquare >= kShortSquare && normalSquare <= kLongSquare) {
    const Point3 n = normal.Vector();
    const double dot = toEye.x * n.x + toEye.y * n.y + toEye.z * n.z;
    const double size = std::fabs(dot);
    if (size >= 0x1p-800 && size <= 0x1p800) return dot > 0.0;
  }
  return CosAngle(toEye, normal) > 0.0;
}

// Truncated toward zero; |cosine| may exceed 1 in the last bit only, so the
// product stays below 256.
std::uint8_t Scale(std::uint8_t component, double factor) {
  return static_cast<std::uint8_t>(factor * component);
}

}  // namespace

graph3d::RgbColor ShadeFaceIn(Point3 c1, Point3 c2, Point3 c3, Point3 eye,
                              Point3 light, graph3d::RgbColor frontBase,
                              graph3d::RgbColor backBase) {
  FiniteCheck finite;
  const Point3 u = Sub(c2, c3, finite);  // c3 - c2
  const Point3 v = Sub(c2, c1, finite);  // c1 - c2
  // VecCross(u, v).
  Normal normal({finite(u.y * v.z - v.y * u.z), finite(v.x * u.z - u.x * v.z),
                 finite(u.x * v.y - v.x * u.y)});
  const Point3 toEye = Sub(c2, eye, finite);
  const Point3 toLight = Sub(c2, light, finite);
  finite.Require();

  const bool front = FacesEye(toEye, normal);
  const double lightCosine = CosAngle(toLight, normal);

  const bool lit = front ? lightCosine > 0.0 : lightCosine < 0.0;
  if (!lit) return kEdgeColor;
  const graph3d::RgbColor base = front ? frontBase : backBase;
  const double factor = std::fabs(lightCosine);
  return {Scale(base.red, factor), Scale(base.green, factor),
          Scale(base.blue, factor)};
}

graph3d::RgbColor ShadeFace(Point3 c1, Point3 c2, Point3 c3, Point3 eye,
                            Point3 light) {
  return ShadeFaceIn(c1, c2, c3, eye, light, kFrontColor, kBackColor);
}

graph3d::RgbColor ShadeCell(const graph3d::TDraw3D& draw) {
  return ShadeFace(draw.Corner1, draw.Corner2, draw.Corner3, draw.Eye,
                   draw.LightPos);
}

}  // namespace persplot
