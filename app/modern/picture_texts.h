// The words a modern picture carries besides its numbers: a title above it
// and the axes' names.
#pragma once

#include <array>
#include <string>

namespace persplot {

struct PictureTexts {
  std::string title;  // UTF-8; none when empty
  // The names of x, y and z at their axes (z also on the colour bar),
  // UTF-8. An empty name is left out where the numbers need no power of
  // ten or offset written with it, and is the letter where they do.
  std::array<std::string, 3> axisNames{"x", "y", "z"};
};

}  // namespace persplot
