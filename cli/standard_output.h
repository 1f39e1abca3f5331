// Standard output's errors: a result that was lost is no success.
#pragma once

#include <string_view>

namespace persplot::cli {

// Writes `text` to standard output; false once anything written there has
// been lost.
bool WriteOut(std::string_view text);

// Flushes standard output: kExitSuccess, or kExitOutputError with a message
// when anything written to it was lost.
int FinishStandardOutput();

}  // namespace persplot::cli
