// --set NAME=VALUE: the modern formula's parameters on the command line,
// for render and eval alike.
#pragma once

#include <string>
#include <vector>

namespace persplot::cli {

// "NAME=VALUE": a parameter's name and a finite number. False, with a
// usage message in `error`, for anything else.
bool ParseParameterSetting(const std::string& text, std::string& name,
                           double& value, std::string& error);

// Prints one warning for each of `names`, given by `option`, that
// `formula` (modern) does not use; nothing when the formula does not
// compile (its message says more).
void WarnUnusedParameters(const std::string& formula,
                          const std::vector<std::string>& names,
                          const char* option = "--set");

}  // namespace persplot::cli
