// --set NAME=VALUE on the command line, for render and eval alike: the
// settings that name no parameter of the formula.
#pragma once

#include <string>
#include <vector>

#include "app/options/parameter_setting.h"

namespace persplot::cli {

// Prints one warning for each of `names`, given by `option`, that
// `formula` (modern) does not use; nothing when the formula does not
// compile (its message says more).
void WarnUnusedParameters(const std::string& formula,
                          const std::vector<std::string>& names,
                          const char* option = "--set");

}  // namespace persplot::cli
