// Running persplot-cli as a script would, in a scratch folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace persplot::testing {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

class CliRunTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // persplot-cli with these arguments, stdin from /dev/null.
  CliResult Run(const std::vector<std::string>& args);
  // A path in the scratch folder.
  std::string Path(const std::string& name) const;

  std::filesystem::path dir_;
};

// The whole content of a file.
std::string Slurp(const std::filesystem::path& path);

}  // namespace persplot::testing
