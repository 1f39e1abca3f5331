// --set NAME=VALUE: a modern formula's parameter as the command line and
// the plot file's [set] table give it.
#pragma once

#include <string>

namespace persplot {

// "NAME=VALUE": a parameter's name and a finite number. False, with a
// usage message in `error`, for anything else.
bool ParseParameterSetting(const std::string& text, std::string& name,
                           double& value, std::string& error);

}  // namespace persplot
