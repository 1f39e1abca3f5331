/*
 * Runs commands through the shell and hands back their exit status and output. RunProgram quotes
 * the program and its arguments into one command line for RunShell, which redirects both streams
 * to files in the capture folder and reads them back once the command has ended.
 */
#include "tests/support/command_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace persplot::testing {

// Inside single quotes only the quote itself is special, so it closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

CommandResult RunShell(const std::string& commandLine,
                       const std::filesystem::path& captureDir) {
  const auto out = captureDir / "stdout";
  const auto err = captureDir / "stderr";
  // A subshell, so that redirections inside the command line win.
  const std::string command = "( " + commandLine + " ) >" +
                              ShellQuote(out.string()) + " 2>" +
                              ShellQuote(err.string()) + " </dev/null";
  const int raw = std::system(command.c_str());
  CommandResult result;
  // Without a normal exit of the shell the status stays at -1.
  if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  result.out = ReadBytes(out);
  result.err = ReadBytes(err);
  return result;
}

CommandResult RunProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const std::filesystem::path& captureDir) {
  std::string command = ShellQuote(program);
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  return RunShell(command, captureDir);
}

}  // namespace persplot::testing
