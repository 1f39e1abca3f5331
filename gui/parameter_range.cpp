#include "gui/parameter_range.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace persplot::gui {
namespace {

// `value` to two decimal places finer than the step, so that -5 + 57 * 0.1
// is 0.7 and not 0.7000000000000002.
double Rounded(double value, double step) {
  const double places = std::ceil(-std::log10(step)) + 2.0;
  if (!(places >= 0.0)) return value;  // steps of 1000 and more: as it is
  if (places > 17.0) return value;     // finer than a double tells
  std::array<char, 400> text;  // a double in fixed notation fits
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value,
                                 std::chars_format::fixed,
                                 static_cast<int>(places));
  double rounded = value;
  std::from_chars(text.data(), end.ptr, rounded);
  return rounded;
}

}  // namespace

bool ParameterRange::Valid() const {
  return std::isfinite(min) && std::isfinite(max) && std::isfinite(step) &&
         min < max && step > 0.0 && std::isfinite(max - min);
}

std::int32_t ParameterRange::LastPosition() const {
  if (!Valid()) return 0;
  const double steps = std::ceil((max - min) / step);  // max at the last
  // A range of more positions than a slider can tell apart is cut to the
  // most it can (checked before the conversion).
  if (!(steps < kMostPositions)) return kMostPositions;
  return std::max<std::int32_t>(1, static_cast<std::int32_t>(steps));
}

double ParameterRange::ValueAt(std::int32_t position) const {
  const std::int32_t last = LastPosition();
  if (last == 0) return min;
  if (position >= last) return max;
  if (position <= 0) return min;
  const double stepUsed =
      (max - min) / step > kMostPositions ? (max - min) / last : step;
  return std::min(max, Rounded(min + position * stepUsed, stepUsed));
}

std::int32_t ParameterRange::PositionOf(double value) const {
  const std::int32_t last = LastPosition();
  if (last == 0 || !(value > min)) return 0;
  if (!(value < max)) return last;
  const double stepUsed =
      (max - min) / step > kMostPositions ? (max - min) / last : step;
  const double position = std::round((value - min) / stepUsed);
  return static_cast<std::int32_t>(std::clamp(position, 0.0, double(last)));
}

ParameterRange DefaultParameterRange(double value) {
  if (!std::isfinite(value) || std::abs(value) <= 4.0) return {};
  // Twice a value near the largest double is none; then the value ends it.
  const double far = std::isfinite(2.0 * value) ? 2.0 * value : value;
  ParameterRange range;
  range.min = std::min(0.0, far);
  range.max = std::max(0.0, far);
  range.step = (range.max - range.min) / 100.0;
  return range;
}

}  // namespace persplot::gui
