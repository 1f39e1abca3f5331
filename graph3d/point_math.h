// Plain vector arithmetic on points for the modern pipeline, where a
// result out of range is caught afterwards (a face left out, a normal
// taken from elsewhere) rather than as the classic overflow fault
// (geometry/vector.h).
#pragma once

#include <cmath>

#include "graph3d/types.h"

namespace graph3d::point_math {

inline Point3 Minus(Point3 a, Point3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Point3 Cross(Point3 a, Point3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double Dot(Point3 a, Point3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline bool Finite(Point3 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace graph3d::point_math
