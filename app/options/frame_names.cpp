/*
 * Splits an output name into the text before and after its frame number, so that a frame's name is
 * those two parts joined around the padded index.
 */
#include "app/options/frame_names.h"

namespace persplot {
namespace {
constexpr int kMaxWidth = 32;  // plenty for any frame count
}

std::optional<FrameNamePattern> FrameNamePattern::Parse(
    const std::string& pattern, std::string& error) {
  FrameNamePattern result;
  // Literal text is appended to before_ until the number has been read, then to after_.
  std::string* text = &result.before_;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      *text += pattern[i];
      continue;
    }
    std::size_t j = i + 1;
    if (j < pattern.size() && pattern[j] == '%') {
      *text += '%';
      i = j;
      continue;
    }
    bool zero = false;
    if (j < pattern.size() && pattern[j] == '0') {
      zero = true;
      ++j;
    }
    int width = 0;
    // Stopping once the width passes kMaxWidth keeps a long run of digits from overflowing the
    // int: "%999d" stops at 99 and is turned down below.
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' &&
           width <= kMaxWidth) {
      width = width * 10 + (pattern[j] - '0');
      ++j;
    }
    if (j >= pattern.size() || pattern[j] != 'd' || width > kMaxWidth) {
      error = "the output name may hold only %d (e.g. %03d) for the frame "
              "number and %% for a percent sign: " + pattern;
      return std::nullopt;
    }
    if (result.hasNumber_) {
      error = "the output name holds more than one %d: " + pattern;
      return std::nullopt;
    }
    result.hasNumber_ = true;
    result.zeroPadded_ = zero;
    result.width_ = width;
    text = &result.after_;
    i = j;
  }
  return result;
}

std::string FrameNamePattern::Name(int index) const {
  if (!hasNumber_) return before_;
  std::string number = std::to_string(index);
  // The width is a minimum: with "%03d" frame 7 becomes "007", while 1234 stays as it is.
  if (static_cast<int>(number.size()) < width_) {
    number.insert(0, static_cast<std::size_t>(width_) - number.size(),
                  zeroPadded_ ? '0' : ' ');
  }
  return before_ + number + after_;
}

}  // namespace persplot
