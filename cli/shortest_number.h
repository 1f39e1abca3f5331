// Numbers as persplot-cli prints them: the shortest text that reads back
// to exactly the value (app/intake/number_text.h has its one home).
#pragma once

#include "app/intake/number_text.h"

namespace persplot::cli {

using persplot::ShortestText;

}  // namespace persplot::cli
