// One line of `eval --points`: a point "x y", a line passed over, or a line
// that is no point.
#pragma once

#include <string_view>

namespace persplot::cli {

enum class PointLine {
  kPoint,      // x and y set
  kPassedOver, // blank, or a comment starting with '#'
  kNotAPoint,
};

// Two numbers as the fields read them, apart by blanks (spaces or tabs),
// blanks around them and a carriage return at the end allowed; a number
// beyond a double's range is no number. `line` holds no newline.
PointLine ReadPointLine(std::string_view line, double& x, double& y);

}  // namespace persplot::cli
