// Running a program as a script would, from the tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace persplot::testing {

struct CommandResult {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// `text` quoted for the shell, whatever it holds.
std::string ShellQuote(const std::string& text);

// Runs `commandLine` with /bin/sh, stdin from /dev/null; stdout and stderr
// are captured through files in `captureDir`.
CommandResult RunShell(const std::string& commandLine,
                       const std::filesystem::path& captureDir);

// Runs `program` with `args`, each passed as it stands.
CommandResult RunProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const std::filesystem::path& captureDir);

// The file's bytes ("" when it cannot be read).
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace persplot::testing
