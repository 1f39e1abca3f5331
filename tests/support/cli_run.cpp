/*
 * Gives each test a scratch folder named after the process id and the test, made before it runs
 * and removed with its contents afterwards.
 */
#include "tests/support/cli_run.h"

#include <unistd.h>

namespace persplot::testing {

void CliRunTest::SetUp() {
  dir_ = std::filesystem::temp_directory_path() /
         ("persplot-cli-test-" + std::to_string(getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir_);
}

void CliRunTest::TearDown() { std::filesystem::remove_all(dir_); }

}  // namespace persplot::testing
