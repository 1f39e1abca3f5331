// eval --points against single eval calls: the same value or message for
// every point, in one process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/scratch_folder.h"

namespace persplot::testing {
namespace {

namespace fs = std::filesystem;

class PointsTest : public ScratchFolderTest {
 protected:
};

struct Point {
  const char* x;
  const char* y;
};

TEST_F(PointsTest, EachLineIsWhatASingleEvalPrints) {
  struct Case {
    const char* formula;
    int status;  // of the batch: the worst of its points
  };
  const Case cases[] = {
      {"-4*exp(-x^2-y^2)", 0},
      {"x/y", 1},               // "Dělení nulou" at y = 0
      {"ln(x)+sqrt(y)", 1},     // two different messages
      {"10^(x*100)", 2},        // an overflow among values
      {"-x*y", 0},              // -0 at (0, 0.1)
  };
  const Point points[] = {{"1.5", "0.5"},  {"0", "0"},     {"-0", "0.1"},
                          {"4", "-2"},     {"0.1", "0.2"}, {"1e-300", "3"},
                          {"-2.5", "1e5"}, {"+7", "-0"}};
  std::ofstream(dir_ / "points.txt") << [&] {
    std::string lines;
    for (const Point& p : points) lines += std::string(p.x) + " " + p.y + "\n";
    return lines;
  }();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    const CommandResult batch = RunProgram(
        PERSPLOT_CLI,
        {"eval", "--points", (dir_ / "points.txt").string(), "--", c.formula},
        dir_);
    EXPECT_EQ(batch.status, c.status);
    EXPECT_EQ(batch.err, "");  // each message is on its point's line
    std::string expected;
    for (const Point& p : points) {
      const CommandResult single = RunProgram(
          PERSPLOT_CLI,
          {"eval", std::string("--x=") + p.x, std::string("--y=") + p.y, "--",
           c.formula},
          dir_);
      expected += single.status == 0 ? single.out : single.err;
    }
    EXPECT_EQ(batch.out, expected);
  }
}

TEST_F(PointsTest, LinesMayHoldBlanksTabsAndCarriageReturns) {
  const CommandResult result = RunShell(
      "printf ' 1\\t2 \\r\\n3   4\\n5 6' | " + ShellQuote(PERSPLOT_CLI) +
          " eval --points - x*10+y",
      dir_);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "12\n34\n56\n");
}

// A coprocess gets each answer as soon as its line is written, before the
// input ends; a pipe that waited for the end would leave the read empty.
TEST_F(PointsTest, APipeIsAnsweredLineByLine) {
  const std::string script =
      "coproc P { " + ShellQuote(PERSPLOT_CLI) +
      " eval --points=- x+y; }\n"
      "echo '1 2' >&\"${P[1]}\"\n"
      "read -r -t 20 answer <&\"${P[0]}\"\n"
      "echo \"got $answer\"\n"
      "exec {P[1]}>&-\n"
      "wait\n";
  const CommandResult result = RunShell("bash -c " + ShellQuote(script), dir_);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "got 3\n");
}

TEST_F(PointsTest, TenThousandPointsInOneRun) {
  std::ostringstream lines;
  for (int i = 0; i < 10000; ++i) lines << i << " " << -i << "\n";
  std::ofstream(dir_ / "many.txt") << lines.str();
  const CommandResult result = RunProgram(
      PERSPLOT_CLI, {"eval", "--points", (dir_ / "many.txt").string(), "x+2*y"},
      dir_);
  ASSERT_EQ(result.status, 0);
  std::istringstream out(result.out);
  std::string line;
  int count = 0;
  bool allRight = true;
  while (std::getline(out, line)) {
    allRight = allRight && line == (count == 0 ? "0" : std::to_string(-count));
    ++count;
  }
  EXPECT_EQ(count, 10000);
  EXPECT_TRUE(allRight);
}

}  // namespace
}  // namespace persplot::testing
