// A test fixture that runs persplot-cli as a script would, in a scratch
// folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command_run.h"

namespace persplot::testing {

using CliResult = CommandResult;

class CliRunTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // persplot-cli with these arguments, stdin from /dev/null.
  CliResult Run(const std::vector<std::string>& args) const {
    return RunProgram(PERSPLOT_CLI, args, dir_);
  }
  // A path in the scratch folder.
  std::string Path(const std::string& name) const {
    return (dir_ / name).string();
  }

  std::filesystem::path dir_;
};

}  // namespace persplot::testing
