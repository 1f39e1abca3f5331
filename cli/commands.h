#pragma once

#include <string>
#include <vector>

namespace persplot::cli {

// Each returns the process's exit status.
int RunRender(const std::vector<std::string>& args);
int RunEval(const std::vector<std::string>& args);

// Reports a usage error on stderr and returns the usage exit status.
int UsageError(const std::string& message);

}  // namespace persplot::cli
