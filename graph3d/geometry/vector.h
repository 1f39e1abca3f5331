// Vector operations on Point3. Arguments are taken by value, so a result
// may be written into one of the inputs. A result beyond the double range is
// the overflow fault.
#pragma once

#include "graph3d/types.h"

namespace graph3d {

// c = b - a (the vector from a to b).
void VecSub(Point3 a, Point3 b, Point3& c);

// a.x*b.x + a.y*b.y + a.z*b.z, summed left to right.
double VecDot(Point3 a, Point3 b);

// c = a x b (right-handed).
void VecCross(Point3 a, Point3 b, Point3& c);

// sqrt(a.x^2 + a.y^2 + a.z^2); a length that fits a double never faults
// because the sum of squares overflowed, nor drops to 0 because it
// underflowed.
double VecLength(Point3 a);

// Cosine of the angle between a and b; 0 when either is shorter than 1e-25.
double VecCosAngle(Point3 a, Point3 b);

}  // namespace graph3d
