/*
 * Splits one line at its blanks and accepts it as a point if it has exactly two parts and both
 * read as numbers.
 */
#include "cli/point_line.h"

#include <optional>

#include "app/intake/number_text.h"

namespace persplot::cli {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

PointLine ReadPointLine(std::string_view line, double& x, double& y) {
  // IsBlank does not count a carriage return, so left in place it would stick to the second
  // number.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // gnuplot's data files have both.
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == '#') {
    return PointLine::kPassedOver;
  }
  std::string_view parts[2];
  int count = 0;
  for (std::size_t i = first; i < line.size();) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // A third part, as in "1 2 3", ends the reading before it could be stored past the end of
    // parts.
    if (count == 2) return PointLine::kNotAPoint;
    parts[count++] = line.substr(start, i - start);
  }
  if (count != 2) return PointLine::kNotAPoint;
  const std::optional<double> xValue = ParseNumberInRange(parts[0]);
  const std::optional<double> yValue = ParseNumberInRange(parts[1]);
  if (!xValue || !yValue) return PointLine::kNotAPoint;
  // Set only once both have parsed; otherwise the caller's x and y stay as they were.
  x = *xValue;
  y = *yValue;
  return PointLine::kPoint;
}

}  // namespace persplot::cli
