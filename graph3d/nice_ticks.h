// Tick marks at round numbers for an axis (tick_labels.h writes them).
#pragma once

#include <vector>

namespace graph3d {

struct Ticks {
  std::vector<double> values;  // ascending, each within the range
  // The distance between neighbours: 1, 2 or 5 times a power of ten; 0 for
  // the single tick of a range without width.
  double step = 0.0;
};

// The multiples of the finest step of 1, 2 or 5 x 10^k that leaves at most
// 8 of them within low ... high. That is 4 to 8 wherever such a step
// exists, and never fewer than 3 (a range from 0.1 to 19.9 has 3 fives or 9
// twos). A range of width 0 has the one tick at its value; a range that is
// not finite, or whose width is not, has none.
Ticks NiceTicks(double low, double high);

// The same with at most `mostTicks` (at least 1) where a step allows it.
Ticks NiceTicks(double low, double high, int mostTicks);


}  // namespace graph3d
