// What persplot-cli says about itself: usage, help, version and the
// formula language.
#pragma once

#include <string>
#include <vector>

namespace persplot::cli {

// "help [TOPIC]": the help, or the formula language for "formula".
int RunHelp(const std::vector<std::string>& args);

// Prints the help, or the version line, to standard output; returns the
// exit status.
int PrintHelp();
int PrintVersion();

// Reports a usage error on stderr and returns the usage exit status.
int UsageError(const std::string& message);

}  // namespace persplot::cli
