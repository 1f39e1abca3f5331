// persplot-cli: the headless front end. Renders the desktop program's
// picture to files and evaluates formulas, for scripts.
#include <csignal>
#include <string>
#include <vector>

#include "cli/eval_command.h"
#include "cli/help_text.h"
#include "cli/render_command.h"

int main(int argc, char** argv) {
  using namespace persplot::cli;
  // Beyond a file-size limit a write fails (and is reported) rather than
  // ending the program with a half-written temporary file.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("a command is needed");
  const std::string& command = args.front();
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h") return PrintHelp();
  if (command == "--version") return PrintVersion();
  if (command == "render") return RunRender(rest);
  if (command == "eval") return RunEval(rest);
  if (command == "help") return RunHelp(rest);
  return UsageError("unknown command " + command);
}
