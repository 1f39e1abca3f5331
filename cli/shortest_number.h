// Numbers as persplot-cli prints them.
#pragma once

#include <string>

namespace persplot::cli {

// The shortest text that reads back to exactly `value` (0.1, not
// 0.10000000000000001; 1e+20; -0 for negative zero). Locale-independent.
std::string ShortestText(double value);

}  // namespace persplot::cli
