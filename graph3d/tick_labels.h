// How the ticks of an axis read: each number written for the axis's step,
// and what all of them are read with (a power of ten, a value they are
// counted from) written once, in the axis's title: "(z − 1000) / 10⁻⁵".
#pragma once

#include <string>
#include <vector>

#include "graph3d/nice_ticks.h"

namespace graph3d {

struct TickLabels {
  // One per tick, negative numbers with the minus sign U+2212: as many
  // decimals as the step needs ("0.0015", "−2", "0").
  std::vector<std::string> texts;
  // The texts are (value − offset) / 10^exponent.
  double offset = 0.0;
  int exponent = 0;
};

// Plain decimals while a tick stays below a million and the step is 1e-4
// or more. Otherwise in units of a power of ten (the largest tick's, or
// the step's when the numbers are counted from an offset), and counted
// from the roundest value near the ticks when they would need five digits
// or more to tell apart ("0.99999999e3" never). A lone tick in at most six
// significant digits.
TickLabels LabelTicks(const Ticks& ticks);

// The axis's name with what its numbers are read with: "z", "z / 10⁶",
// "z − 1000", "(z − 1000) / 10⁻⁵". A name apart from its numbers.
std::string AxisTitle(const std::string& name, const TickLabels& labels);
// The same for a name that may be empty: nothing where the numbers are
// read as they stand, and `letter` ("x") in its place where they are not.
std::string AxisTitle(const std::string& name, const std::string& letter,
                      const TickLabels& labels);

}  // namespace graph3d
