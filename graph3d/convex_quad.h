// Whether a quadrilateral in the picture is convex, for the painters that
// fill a whole cell in one piece where they can.
#pragma once

#include "graph3d/types.h"

namespace graph3d {

// Whether the quadrilateral q[0..3] turns the same way at every corner.
inline bool Convex(const PicturePoint* q) {
  int positive = 0, negative = 0;
  for (int k = 0; k < 4; ++k) {
    const PicturePoint a = q[k], b = q[(k + 1) % 4], c = q[(k + 2) % 4];
    const double turn = (b.u - a.u) * (c.v - b.v) - (b.v - a.v) * (c.u - b.u);
    positive += turn > 0.0;
    negative += turn < 0.0;
  }
  return positive == 4 || negative == 4;
}

}  // namespace graph3d
