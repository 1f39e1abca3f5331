// Reading the control panel's fields into the plot state.
#pragma once

#include <cstdint>
#include <string>

#include "app/intake/edit_fields.h"

namespace graph3d {
class TDraw3D;
}

namespace persplot {

// The plotted domain.
struct DomainLimits {
  double DomainX1 = 0.0;
  double DomainX2 = 0.0;
  double DomainY1 = 0.0;
  double DomainY2 = 0.0;
};

// What one plot takes from the fields besides the plot state.
struct PlotInputs {
  DomainLimits domain;
  std::int32_t SegmX = 0;
  std::int32_t SegmY = 0;
  std::string formula;
};

// Reads every field: the window, segment counts and domain through the
// 6-byte real format, the counts truncated, the angles and distance at full
// precision, LightDistance 1000. Malformed numbers are read by their digits
// and not reported. A window, domain or count of 2^127 or more, or an angle
// beyond the double range, is the overflow fault; a count outside the int32
// range the invalid-operation fault.
PlotInputs ReadParameters(const EditFields& fields, graph3d::TDraw3D& draw);

}  // namespace persplot
