#include "tests/support/cli_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace persplot::testing {
namespace {

std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void CliRunTest::SetUp() {
  dir_ = std::filesystem::temp_directory_path() /
         ("persplot-cli-test-" + std::to_string(getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir_);
}

void CliRunTest::TearDown() { std::filesystem::remove_all(dir_); }

CliResult CliRunTest::Run(const std::vector<std::string>& args) {
  std::string command = Quote(PERSPLOT_CLI);
  for (const std::string& arg : args) command += " " + Quote(arg);
  const auto out = dir_ / "stdout";
  const auto err = dir_ / "stderr";
  command += " >" + Quote(out.string()) + " 2>" + Quote(err.string()) +
             " </dev/null";
  const int raw = std::system(command.c_str());
  CliResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = Slurp(out);
  result.err = Slurp(err);
  return result;
}

std::string CliRunTest::Path(const std::string& name) const {
  return (dir_ / name).string();
}

}  // namespace persplot::testing
