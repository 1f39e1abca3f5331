#include "graph3d/geometry/vector.h"

#include <algorithm>
#include <cmath>

#include "graph3d/fault.h"
#include "graph3d/geometry/finite_check.h"

namespace graph3d {
namespace {

// Vectors shorter than this have no usable direction.
constexpr double kShortestDirection = 1e-25;

double SumOfSquares(Point3 a) { return a.x * a.x + a.y * a.y + a.z * a.z; }

// From here up the plain sum of squares carries the same bits as with an
// unbounded exponent: its largest square is normal with room to spare, and
// whatever underflowed lies far below its last bit.
constexpr double kSmallestFaithfulSum = 0x1p-960;

// The length when the plain sum of squares overflowed or underflowed:
// scaling every component by the same power of two is exact, and so is
// scaling the root back (but for a length below the normal range, rounded
// once more), so this gives the bits of the plain formula with an unbounded
// exponent.
double ScaledLength(Point3 a) {
  const double largest =
      std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
  int exponent;
  std::frexp(largest, &exponent);
  const Point3 scaled{std::ldexp(a.x, -exponent), std::ldexp(a.y, -exponent),
                      std::ldexp(a.z, -exponent)};
  return RequireFinite(std::ldexp(std::sqrt(SumOfSquares(scaled)), exponent));
}

}  // namespace

void VecSub(Point3 a, Point3 b, Point3& c) {
  c.x = RequireFinite(b.x - a.x);
  c.y = RequireFinite(b.y - a.y);
  c.z = RequireFinite(b.z - a.z);
}

double VecDot(Point3 a, Point3 b) {
  return RequireFinite(a.x * b.x + a.y * b.y + a.z * b.z);
}

void VecCross(Point3 a, Point3 b, Point3& c) {
  c.x = RequireFinite(a.y * b.z - b.y * a.z);
  c.y = RequireFinite(b.x * a.z - a.x * b.z);
  c.z = RequireFinite(a.x * b.y - b.x * a.y);
}

double VecLength(Point3 a) {
  const double sum = SumOfSquares(a);
  if (sum >= kSmallestFaithfulSum && std::isfinite(sum)) return std::sqrt(sum);
  return ScaledLength(a);
}

double VecCosAngle(Point3 a, Point3 b) {
  // Each length once: the test and the division use the same value.
  const double lengthA = VecLength(a);
  if (lengthA < kShortestDirection) return 0.0;
  const double lengthB = VecLength(b);
  if (lengthB < kShortestDirection) return 0.0;
  return CheckedDivide(CheckedDivide(VecDot(a, b), lengthA), lengthB);
}

}  // namespace graph3d
