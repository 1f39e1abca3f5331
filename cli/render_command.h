// persplot-cli render: pictures of the fields' texts, written to files.
#pragma once

#include <string>
#include <vector>

namespace persplot::cli {

// Runs `render` with its arguments; returns the process's exit status.
int RunRender(const std::vector<std::string>& args);

}  // namespace persplot::cli
