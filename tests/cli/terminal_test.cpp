// persplot-cli on a terminal: the progress bar moves cell by cell within a
// slow first row, fits the terminal, and Ctrl+C clears it, keeps the old
// picture and ends the program by SIGINT.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/scratch_folder.h"

namespace persplot::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kColumns = 60;
constexpr const char* kOldBytes = "old picture\n";

// A program on the far side of a pseudo-terminal of kColumns columns.
class OnTerminal {
 public:
  explicit OnTerminal(const std::vector<std::string>& args) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = kColumns;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      // As on an interactive terminal, whatever the test runner ignores.
      std::signal(SIGINT, SIG_DFL);
      std::vector<char*> argv;
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~OnTerminal() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  bool Started() const { return pid_ > 0; }

  // Reads what the program writes until `done` holds or `limit` passes (a
  // guard against a hanging program, not a measurement).
  template <typename Done>
  void ReadUntil(Done done, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (!done(output) && Clock::now() < end) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return;  // the program has ended
      output.append(buffer, static_cast<std::size_t>(n));
    }
  }

  void Signal(int number) { kill(pid_, number); }

  // The raw wait status.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    return status;
  }

  std::string output;

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
};

class TerminalTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    std::ofstream(dir_ / "keep.png") << kOldBytes;
  }
};

// The bar's states as drawn: each piece between carriage returns.
std::vector<std::string> Pieces(const std::string& output) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : output) {
    if (c == '\r' || c == '\n') {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  pieces.push_back(piece);
  return pieces;
}

TEST_F(TerminalTest, BarCountsCellsOfASlowRowAndCtrlCClearsIt) {
  // One row of 2000 cells, each some milliseconds (2*10^6 multiplications
  // per corner): seconds for the row, so that the bar, which shows after
  // 0.3 s, counts cells within it.
  OnTerminal cli({PERSPLOT_CLI, "render", "--formula=1.0000001^2000000+x",
                  "--segm-x=2000", "--segm-y=1", "-o",
                  (dir_ / "keep.png").string()});
  ASSERT_TRUE(cli.Started());
  const std::regex someCellsDone(R"(\] +\d+%  [1-9]\d{0,2}/2000 cells)");
  cli.ReadUntil(
      [&](const std::string& out) { return std::regex_search(out, someCellsDone); },
      std::chrono::seconds(180));
  ASSERT_TRUE(std::regex_search(cli.output, someCellsDone)) << cli.output;
  cli.Signal(SIGINT);
  cli.ReadUntil([](const std::string&) { return false; },
                std::chrono::seconds(10));
  const int status = cli.Wait();

  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT)
      << "wait status " << status;
  // Every state of the bar fits the line; the last thing written blanks it.
  const std::vector<std::string> pieces = Pieces(cli.output);
  for (const std::string& piece : pieces) {
    EXPECT_LT(piece.size(), static_cast<std::size_t>(kColumns)) << piece;
  }
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_EQ(pieces.back(), "");
  const std::string& blank = pieces[pieces.size() - 2];
  EXPECT_FALSE(blank.empty());
  EXPECT_EQ(blank.find_first_not_of(' '), std::string::npos) << blank;
  EXPECT_NE(cli.output.find("left"), std::string::npos);
  // The old picture stays, and no temporary file is left.
  EXPECT_EQ(ReadBytes(dir_ / "keep.png"), kOldBytes);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(TerminalTest, ModernBarCountsTheLatticePointsEvaluated) {
  // Twenty rows of a hundred points, each point some milliseconds (2*10^6
  // multiplications): the frame takes seconds, and the bar moves a row at
  // a time long before it is done.
  OnTerminal cli({PERSPLOT_CLI, "render", "--modern",
                  "--formula=1.0000001^2000000+x", "--segm-x=99",
                  "--segm-y=19", "-o", (dir_ / "keep.png").string()});
  ASSERT_TRUE(cli.Started());
  const std::regex somePointsDone(R"(\] +\d+%  (1?[1-9]|10)00/2000 points)");
  cli.ReadUntil(
      [&](const std::string& out) { return std::regex_search(out, somePointsDone); },
      std::chrono::seconds(180));
  EXPECT_TRUE(std::regex_search(cli.output, somePointsDone)) << cli.output;
  cli.Signal(SIGINT);
  cli.Wait();
}

TEST_F(TerminalTest, APictureIsNotWrittenToTheTerminal) {
  OnTerminal cli({PERSPLOT_CLI, "render", "-o", "-"});
  ASSERT_TRUE(cli.Started());
  cli.ReadUntil([](const std::string&) { return false; },
                std::chrono::seconds(20));
  const int status = cli.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 64);
  EXPECT_NE(cli.output.find("will not write a picture to a terminal"),
            std::string::npos)
      << cli.output;
  EXPECT_EQ(cli.output.find("PNG"), std::string::npos);
}

}  // namespace
}  // namespace persplot::testing
