// A test fixture that runs persplot-cli as a script would, in a scratch
// folder of its own.
#pragma once

#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/scratch_folder.h"

namespace persplot::testing {

using CliResult = CommandResult;

class CliRunTest : public ScratchFolderTest {
 protected:
  // persplot-cli with these arguments, stdin from /dev/null.
  CliResult Run(const std::vector<std::string>& args) const {
    return RunProgram(PERSPLOT_CLI, args, dir_);
  }
};

}  // namespace persplot::testing
