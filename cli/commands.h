#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace persplot::cli {

// Each returns the process's exit status.
int RunRender(const std::vector<std::string>& args);
int RunEval(const std::vector<std::string>& args);
// "help [TOPIC]": the help, or the formula language for "formula".
int RunHelp(const std::vector<std::string>& args);

// Prints the help, or the version line, to standard output.
int PrintHelp();
int PrintVersion();

// Reports a usage error on stderr and returns the usage exit status.
int UsageError(const std::string& message);

// Writes `text` to standard output; false once anything written there has
// been lost.
bool WriteOut(std::string_view text);
// Flushes standard output: kExitSuccess, or kExitOutputError with a message
// when anything written to it was lost.
int FinishStandardOutput();

}  // namespace persplot::cli
