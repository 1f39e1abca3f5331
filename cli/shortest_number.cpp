#include "cli/shortest_number.h"

#include <array>
#include <charconv>

namespace persplot::cli {

std::string ShortestText(double value) {
  std::array<char, 32> buffer;  // the longest shortest form has 24 characters
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace persplot::cli
