// persplot-cli eval: the value of a formula at points.
#pragma once

#include <string>
#include <vector>

namespace persplot::cli {

// Runs `eval` with its arguments; returns the process's exit status.
int RunEval(const std::vector<std::string>& args);

}  // namespace persplot::cli
