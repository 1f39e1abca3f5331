// persplot-cli end to end: the program is run as a script would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/picture_file.h"

namespace persplot::testing {
namespace {

using CliTest = CliRunTest;

// PERSPLOT_TEST_DATA is the folder of the stored pictures. Wrapping it in std::string lets the +
// signs join text rather than act on plain character pointers.
RgbPicture Reference(const std::string& name) {
  return ReadPng(std::string(PERSPLOT_TEST_DATA) + "/" + name);
}

// The reference pictures were rendered by persplot-cli and looked at:
// default.png shows the default bell-shaped dip in light blue, shaded from
// the upper right, on the pale yellow background; edges.png the same with
// black cell edges; underside.png sin(x)*cos(y) seen and lit from below
// (orange back sides, dark where they turn from the light); ln_error.png the
// 22 rows of ln(y+1), walked from y = 2 down, drawn before it fails at y = -1.
struct Scene {
  // File name inside the reference folder; it also labels the scene in a failure trace.
  const char* reference;
  std::vector<std::string> options;
  int status;
  // The complete stderr text, so "" demands that the program prints nothing there.
  const char* message;
};

// Each scene is rendered twice, as PPM and as PNG, and both are held to the same PNG reference, so
// the two output formats must carry identical pixels. The logarithm scene must end with status 1
// and still match its partial picture.
TEST_F(CliTest, RendersTheReferencePictures) {
  const Scene scenes[] = {
      {"default.png", {}, 0, ""},
      {"edges.png", {"--edges"}, 0, ""},
      {"underside.png",
       {"--beta=-30", "--beta-light=-30", "--formula", "sin(x)*cos(y)",
        "--y1=-1", "--y2=5.25"},
       0, ""},
      {"ln_error.png",
       {"--formula", "ln(y+1)", "--bound-y1", "2", "--bound-y2", "-2"},
       1, "Nepřípustný argument logaritmu — inadmissible argument of ln\n"},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.reference);
    const RgbPicture expected = Reference(scene.reference);
    // An ASSERT leaves the whole test, so a reference of the wrong width stops it before any
    // rendering, and later scenes are not tried.
    ASSERT_EQ(expected.width, 500);
    for (const char* file : {"out.ppm", "out.png"}) {
      std::vector<std::string> args = {"render", "-o", Path(file)};
      args.insert(args.end(), scene.options.begin(), scene.options.end());
      const CliResult result = Run(args);
      EXPECT_EQ(result.status, scene.status);
      EXPECT_EQ(result.err, scene.message);
      // The reader follows the file's ending, as each format needs its own.
      const RgbPicture actual = std::string(file).ends_with(".png")
                                    ? ReadPng(Path(file))
                                    : ReadPpm(Path(file));
      EXPECT_EQ(actual.width, 500);
      EXPECT_EQ(actual.height, 500);
      // There is no tolerance: one channel off by 1 fails. Comparing inside EXPECT_TRUE makes a
      // failure name the file instead of printing values from two vectors of 500 * 500 * 3 =
      // 750000 bytes.
      EXPECT_TRUE(actual.rgb == expected.rgb) << file;
    }
  }
}

TEST_F(CliTest, RenderReportsErrorsAndStillWritesThePicture) {
  struct Case {
    std::vector<std::string> options;
    int status;
    const char* message;
  };
  // Columns count from 1, so the blank in "sin x" is column 4. A bad formula ends with status 1, a
  // field that leads to a floating point fault with 2; 1e39, for example, is above the limit of
  // about 1.7e38.
  const Case cases[] = {
      // The message, and where the formula breaks the rule.
      {{"--formula=sin x"}, 1,
       "Chybny vyraz — bad expression: the formula breaks a rule of the "
       "language\n"
       "Bad expression at column 4 (“ x”): a blank is not part of the "
       "language\n"},
      // The fault's message, then the field that makes it certain.
      {{"--segm-x", "0"}, 2,
       "Floating point division by zero\n"
       "persplot-cli: --segm-x '0' makes 0 segments: at least 1 is needed "
       "(30 by default)\n"},
      {{"--x1", "1e39"}, 2,
       "Floating point overflow\n"
       "persplot-cli: --x1 '1e39' is too large: the window, domain and "
       "segment fields hold numbers below 2^127 (about 1.7e38)\n"},
      {{"--alfa", "0"}, 2,
       "Floating point division by zero\n"
       "persplot-cli: --alfa '0' is a horizontal angle of 0, which the "
       "classic view cannot take; 360 shows the same view\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // All cases share one file name. Without the removal, a picture left by the case before could
    // satisfy the width check below; removing a file that does not exist is no error.
    std::filesystem::remove(Path("p.ppm"));
    std::vector<std::string> args = {"render", "-o", Path("p.ppm")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.message);
    // Only the width is checked: a picture must exist after the error, whatever it shows.
    EXPECT_EQ(ReadPpm(Path("p.ppm")).width, 500);
  }
}

TEST_F(CliTest, FixY2RecomputesTheWindowFirst) {
  // '2.50' instead of '2.25': the picture differs from the default one.
  const CliResult fixed = Run({"render", "--fix-y2", "-o", Path("f.ppm")});
  EXPECT_EQ(fixed.status, 0);
  const CliResult explicitY2 =
      Run({"render", "--y2", "2.50", "-o", Path("e.ppm")});
  EXPECT_EQ(explicitY2.status, 0);
  EXPECT_TRUE(ReadPpm(Path("f.ppm")).rgb == ReadPpm(Path("e.ppm")).rgb);
  // Guards the equality above, which would also hold if both options were ignored and each run
  // drew the default picture.
  EXPECT_FALSE(ReadPpm(Path("f.ppm")).rgb == Reference("default.png").rgb);
}

// Both streams are compared whole, including the final newline, so a failed evaluation must leave
// stdout empty and a successful one must leave stderr empty.
TEST_F(CliTest, Eval) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  };
  // Powers group from the left: 2^3^2 is (2^3)^2 = 8^2 = 64, not 2^9 = 512. fa(12) is 12! =
  // 479001600, and variables that are not set count as 0, as the sum of letters shows. The first
  // formula starts with a minus sign, so "--" has to come before it. Division by zero ends with
  // status 1, but overflow in exp(1000) with 2.
  const Case cases[] = {
      {{"--x", "1.5", "--y", "0.5", "--", "-4*exp(-x^2-y^2)"}, 0,
       "-0.3283399944955952\n", ""},
      {{"2^3^2"}, 0, "64\n", ""},
      {{"--x=1.5", "x^(-2)"}, 0, "0.4444444444444444\n", ""},
      {{"fa(12)"}, 0, "479001600\n", ""},
      {{"k+n+r+s+t+z"}, 0, "0\n", ""},
      {{"x/0"}, 1, "", "Dělení nulou — division by zero\n"},
      {{"2pi"}, 1, "",
       "Chybný výraz — bad expression: the formula does not come to one "
       "value (2pi, x+, sin())\n"
       "Bad expression at column 2 (“pi”): an operator is missing before "
       "“pi”\n"},
      {{"sin"}, 1, "",
       "Chybny vyraz — bad expression: the formula breaks a rule of the "
       "language\n"
       "Bad expression at column 1 (“sin”): “sin” needs “(” right after "
       "it\n"},
      {{"1..2"}, 1, "",
       "Chybne cislo — bad number: more than one point\n"
       "Bad number at column 1 (“1..2”): “1..2” has more than one point\n"},
      {{"exp(1000)"}, 2, "", "Floating point overflow\n"},
  };
  for (const Case& c : cases) {
    // The formula comes last in every case, so it can serve as the label.
    SCOPED_TRACE(c.args.back());
    std::vector<std::string> args = {"eval"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST_F(CliTest, UsageErrors) {
  // The empty list runs the program without arguments. A decimal comma as in 1,5 is refused, and
  // eval takes exactly one formula.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"draw"},
      {"render"},                                  // no -o
      {"render", "-o", "picture.gif"},             // unknown format
      {"render", "--colour", "red", "-o", "a.png"},
      {"render", "-o"},                            // missing value
      {"eval"},
      {"eval", "x", "y"},
      {"eval", "--x", "1,5", "x"},
      {"eval", "-x"},                              // needs --
  };
  for (const auto& args : cases) {
    const CliResult result = Run(args);
    EXPECT_EQ(result.status, 64);
    // Only the closing hint is looked for, so the wording of the individual messages can change
    // without breaking this test.
    EXPECT_NE(result.err.find("see persplot-cli --help"), std::string::npos);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(CliTest, HelpDocumentsTheCommandsAndExitStatuses) {
  const CliResult result = Run({"--help"});
  EXPECT_EQ(result.status, 0);
  // "64" is in the list so that the help text keeps naming the usage error status that the tests
  // rely on.
  for (const char* word : {"render", "eval", "--fix-y2", "--edges", "64"}) {
    EXPECT_NE(result.out.find(word), std::string::npos) << word;
  }
  // Help takes precedence over the required -o, whose absence alone would give 64.
  EXPECT_EQ(Run({"render", "--help"}).status, 0);
}

// The folder is never created here, so the file cannot be opened for writing. That has its own
// status, 73, apart from 64 for a wrong command line, and the message must contain the path.
TEST_F(CliTest, UnwritableOutputIsReported) {
  const CliResult result =
      Run({"render", "-o", Path("missing-dir/picture.png")});
  EXPECT_EQ(result.status, 73);
  EXPECT_NE(result.err.find("missing-dir/picture.png"), std::string::npos);
}

}  // namespace
}  // namespace persplot::testing
