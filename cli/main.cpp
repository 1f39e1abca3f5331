// persplot-cli: the headless front end. Renders the desktop program's
// picture to files and evaluates formulas, for scripts.
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "app/out_of_memory.h"
#include "cli/eval_command.h"
#include "cli/exit_status.h"
#include "cli/help_text.h"
#include "cli/render_command.h"

namespace {

using namespace persplot::cli;

int RunCommand(const std::vector<std::string>& args) {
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

}  // namespace

int main(int argc, char** argv) {
  // Beyond a file-size limit a write fails (and is reported) rather than
  // ending the program with a half-written temporary file.
  std::signal(SIGXFSZ, SIG_IGN);
  // Memory or a thread that ran out ends the command with one line, never
  // an abort. A picture file half written is a scratch file, removed by
  // its owner on the way out.
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunCommand(args);
  } catch (const persplot::OutOfMemory& shortage) {
    std::fprintf(stderr, "persplot-cli: %s\n", shortage.what());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "persplot-cli: %s\n",
                 persplot::OutOfMemoryText("the command").c_str());
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "persplot-cli: out of a system resource: %s\n",
                 error.what());
  }
  return persplot::cli::kExitNoMemory;
}
