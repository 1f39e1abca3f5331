// A slider's range for a parameter of the formula: where it starts, and
// the slider's positions within it.
#pragma once

#include <cstdint>

namespace persplot::gui {

struct ParameterRange {
  double min = -5.0;
  double max = 5.0;
  double step = 0.1;

  // The slider's last position (its first is 0): the whole steps from min
  // that stay within max, and max itself when the steps do not reach it
  // exactly; at most kMostPositions. 0 for a range that is no range.
  std::int32_t LastPosition() const;
  // The value at slider position `position` (max at the last one).
  double ValueAt(std::int32_t position) const;
  // The position nearest to `value`, within the slider.
  std::int32_t PositionOf(double value) const;
  // min < max, step > 0, all finite.
  bool Valid() const;

  static constexpr std::int32_t kMostPositions = 100000;
};

// The value a parameter starts at when the formula first names it.
inline constexpr double kNewParameterValue = 1.0;

// The range a slider starts with for a parameter of `value`: -5 ... 5 in
// steps of 0.1 when that holds the value comfortably; otherwise 0 ... 2
// times the value (or 2 times ... 0 for a negative one) in 100 steps, so
// the value sits in the middle.
ParameterRange DefaultParameterRange(double value);

}  // namespace persplot::gui
