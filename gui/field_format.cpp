/*
 * Turns a double into field text, trimming fixed notation and switching to exponents at the
 * extremes.
 */
#include "gui/field_format.h"

#include <cmath>
#include <cstdio>

namespace persplot::gui {

std::string FormatFieldNumber(double value) {
  char text[64];
  const double magnitude = std::fabs(value);
  if (value != 0.0 && (magnitude < 1e-3 || magnitude >= 1e15)) {
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
  }
  std::snprintf(text, sizeof text, "%.6f", value);
  std::string result = text;
  // A finite value's text has a point, which stops the trimming: "20.000000" becomes "20.", not
  // "2".
  result.erase(result.find_last_not_of('0') + 1);
  if (result.back() == '.') result.pop_back();
  if (result == "-0") result = "0";
  return result;
}

}  // namespace persplot::gui
