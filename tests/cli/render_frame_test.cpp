// persplot-cli render --modern: the box, the aim, the frame and the
// heights shown, end to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/picture_file.h"

namespace persplot::testing {
namespace {

using CliFrameTest = CliRunTest;

RgbPicture Reference(const std::string& name) {
  return ReadPng(std::string(PERSPLOT_TEST_DATA) + "/" + name);
}

// The rows of column x that differ from the picture's top left pixel (the
// background).
int PaintedRowsInColumn(const RgbPicture& p, int x) {
  int rows = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int c = 0; c < 3; ++c) {
      if (p.rgb[(y * p.width + x) * 3 + c] != p.rgb[c]) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

// Made by the build before the box (83f5bb4) with the same options but
// --box, --target and the old colours' three: given the Scale fields in
// the formula's units about the origin, flat cells without ambient light
// on the classic background, the picture is the one it was, to the byte.
TEST_F(CliFrameTest, ScaleFieldsInDataUnitsKeepTheOldPictures) {
  struct Scene {
    const char* reference;
    std::vector<std::string> options;
  };
  const Scene scenes[] = {
      {"modern_old_axes.png",
       {"--axes", "--colour=height", "--x1=-5", "--x2=5", "--y1=-6", "--y2=3",
        "--size=400x300"}},
      {"modern_old_pole.png",
       {"--formula=1/x", "--segm-x=40", "--edges", "--alfa=-30", "--y2=2.25"}},
      {"modern_old_below.png",
       {"--formula=sin(x)*cos(y)", "--x2=4", "--size=320x200", "--beta=-20",
        "--beta-light=-40"}},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.reference);
    std::vector<std::string> args = {
        "render",         "--modern",       "--box=data",
        "--target=0:0:0", "--shading=flat", "--ambient=0",
        "--background=classic", "-o",       Path("old.png")};
    args.insert(args.end(), scene.options.begin(), scene.options.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    const RgbPicture expected = Reference(scene.reference);
    const RgbPicture actual = ReadPng(Path("old.png"));
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_TRUE(actual.rgb == expected.rgb);
  }
}

TEST_F(CliFrameTest, BadValuesAreUsageErrorsOfOneLine) {
  struct Case {
    std::vector<std::string> options;
    const char* err;
  };
  const Case cases[] = {
      {{"--modern", "--box=1:1"},
       "--box must be data or X:Y:Z, three numbers above 0: 1:1"},
      {{"--modern", "--box=1:0:1"},
       "--box must be data or X:Y:Z, three numbers above 0: 1:0:1"},
      {{"--modern", "--box=1:1:1:1"},
       "--box must be data or X:Y:Z, three numbers above 0: 1:1:1:1"},
      {{"--modern", "--box=Data"},
       "--box must be data or X:Y:Z, three numbers above 0: Data"},
      {{"--modern", "--target=1:x:2"},
       "--target must be X:Y:Z, three numbers: 1:x:2"},
      {{"--modern", "--target=1:1e999:2"},
       "--target must be X:Y:Z, three numbers: 1:1e999:2"},
      {{"--modern", "--zoom=0"}, "--zoom must be a number above 0: 0"},
      {{"--modern", "--zoom=-2"}, "--zoom must be a number above 0: -2"},
      {{"--modern", "--pan=0.1"},
       "--pan must be DX:DY, two numbers (fractions of the picture): 0.1"},
      {{"--modern", "--zlim=2:1"},
       "--zlim must be full or Z1:Z2, two numbers, Z1 below Z2: 2:1"},
      {{"--modern", "--zlim=1:1"},
       "--zlim must be full or Z1:Z2, two numbers, Z1 below Z2: 1:1"},
      {{"--modern", "--zlim=all"},
       "--zlim must be full or Z1:Z2, two numbers, Z1 below Z2: all"},
      {{"--zoom=2"}, "--zoom needs --modern"},
      {{"--ortho"}, "--ortho needs --modern"},
      {{"--modern", "--x1=-3", "--zoom=2"},
       "--zoom and --pan move the frame, which a window given by --x1, --x2, "
       "--y1, --y2, --fit or --fix-y2 replaces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.back());
    std::vector<std::string> args = {"render", "-o", Path("u.png")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.status, 64);
    EXPECT_EQ(result.err.rfind(std::string("persplot-cli: ") + c.err + "\n", 0),
              0u)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(Path("u.png")));
  }
}

// Each value reaches the picture: a picture drawn with it differs from the
// default one.
TEST_F(CliFrameTest, EachOptionChangesThePicture) {
  ASSERT_EQ(Run({"render", "--modern", "-o", Path("base.png")}).status, 0);
  const RgbPicture base = ReadPng(Path("base.png"));
  const std::vector<std::string> options = {
      "--box=2:1:1", "--box=data",  "--target=1:0:-2", "--zoom=1.5",
      "--pan=0.1:0", "--pan=0:0.1", "--ortho",         "--zlim=-2:0",
  };
  for (const std::string& option : options) {
    SCOPED_TRACE(option);
    ASSERT_EQ(Run({"render", "--modern", option, "-o", Path("o.png")}).status, 0);
    EXPECT_FALSE(ReadPng(Path("o.png")).rgb == base.rgb);
  }
  // The defaults named outright change nothing.
  for (const char* option :
       {"--box=1:1:0.75", "--zoom=1", "--pan=0:0", "--zlim=full"}) {
    SCOPED_TRACE(option);
    ASSERT_EQ(Run({"render", "--modern", option, "-o", Path("o.png")}).status, 0);
    EXPECT_TRUE(ReadPng(Path("o.png")).rgb == base.rgb);
  }
}

// The plane z = x seen from straight above in orthographic projection: x
// runs down the picture (at alpha = 0 the picture's up is -x), so cut at
// heights -1 and 1 the surface spans half the rows it spans whole.
TEST_F(CliFrameTest, HeightLimitsCutExactlyAtTheirPlanes) {
  auto rows = [&](const std::string& zlim) {
    const CliResult result =
        Run({"render", "--modern", "--formula=x", "--alfa=0", "--beta=90",
             "--ortho", "--segm-x=7", "--segm-y=3", zlim, "-o", Path("z.png")});
    EXPECT_EQ(result.status, 0) << result.err;
    return PaintedRowsInColumn(ReadPng(Path("z.png")), 250);
  };
  const int whole = rows("--zlim=full");
  const int cut = rows("--zlim=-1:1");
  const int low = rows("--zlim=-5:0");
  ASSERT_GT(whole, 100);
  EXPECT_NEAR(cut, whole / 2.0, 1.5);
  EXPECT_NEAR(low, whole / 2.0, 1.5);
}

TEST_F(CliFrameTest, TheAutomaticRangeSaysWhereItCuts) {
  // tan(x*y)'s poles: a few heights far out of all the rest.
  const std::vector<std::string> pole = {"render", "--modern",
                                         "--formula=tan(x*y)", "-o",
                                         Path("p.png")};
  const CliResult cut = Run(pole);
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(cut.err.rfind("z cut at [", 0), 0u) << cut.err;
  EXPECT_NE(cut.err.find("]; --zlim=full keeps all\n"), std::string::npos);
  std::vector<std::string> full = pole;
  full.push_back("--zlim=full");
  EXPECT_EQ(Run(full).err, "");
  // A smooth surface keeps every height without a word.
  EXPECT_EQ(Run({"render", "--modern", "-o", Path("s.png")}).err, "");
}

}  // namespace
}  // namespace persplot::testing
