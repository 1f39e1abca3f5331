// The heights a modern picture shows by default: all defined heights, but
// where a few of them shoot far out of the rest at a pole (1/x, tan(x*y)),
// those are cut off, as Mathematica's automatic plot range drops outlying
// points.
#pragma once

#include <limits>

#include "graph3d/surface.h"

namespace graph3d {

struct HeightRange {
  // The heights shown; both NaN when no point is defined.
  double low = std::numeric_limits<double>::quiet_NaN();
  double high = std::numeric_limits<double>::quiet_NaN();
  // All defined heights'.
  double lowest = std::numeric_limits<double>::quiet_NaN();
  double highest = std::numeric_limits<double>::quiet_NaN();
  bool cutLow = false;  // low > lowest
  bool cutHigh = false;  // high < highest
};

// The rule, each side (high, low) on its own:
// - The body is the middle 90 % of the heights, from the 5th to the 95th
//   percentile, and S its width. Heights more than 1.5 S beyond it lie far
//   out.
// - The side is cut only if the heights lying far out on it are few (at most
//   4 % of all) and at least one of them sits at a pole: next to a lattice
//   point without a value, or next to one more than a quarter of the whole
//   range away (the surface jumps there, as across 1/x's pole; a smooth
//   peak, however tall and narrow, climbs in steps the lattice resolves).
// - A rim point of a hole (Surface::Rims) lies next to one by its nature:
//   one far out on a side makes it a pole's, however few lie there.
// - Cut, the side ends at the furthest height that does not lie far out.
// Nothing is cut when the body is flat to within 1e-30 of the largest
// height: there is no scale to call anything far out by.
// The percentiles come from a sub-lattice of at most about 65 000 points,
// the rest from every point.
HeightRange AutomaticHeightRange(const Surface& surface);
// The same, for a caller that has the surface's LowestAndHighest already.
HeightRange AutomaticHeightRange(const Surface& surface, HeightBounds bounds);

}  // namespace graph3d
