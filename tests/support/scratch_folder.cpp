#include "tests/support/scratch_folder.h"

#include <unistd.h>

namespace persplot::testing {

// Named after the process and the test, so that test programs running side
// by side keep apart.
void ScratchFolderTest::SetUp() {
  const ::testing::TestInfo* test =
      ::testing::UnitTest::GetInstance()->current_test_info();
  dir_ = std::filesystem::temp_directory_path() /
         ("persplot-" + std::to_string(getpid()) + "-" +
          test->test_suite_name() + "-" + test->name());
  std::filesystem::create_directories(dir_);
}

void ScratchFolderTest::TearDown() { std::filesystem::remove_all(dir_); }

}  // namespace persplot::testing
