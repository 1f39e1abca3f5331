// persplot-cli render --modern end to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/picture_file.h"

namespace persplot::testing {
namespace {

using CliModernTest = CliRunTest;

RgbPicture Reference(const std::string& name) {
  return ReadPng(std::string(PERSPLOT_TEST_DATA) + "/" + name);
}

// Looked at and judged right before they were stored: modern_default.png is
// the default dip, drawn as the classic picture draws it from this side;
// modern_alfa250.png a peak seen from 250 degrees with its cell edges, in
// front of the flat ground behind it (the classic picture paints that ground
// over the peak's foot), 400 x 300 and fitted; modern_dome.png the upper
// half of a unit sphere, its rim round where it cuts the lattice's cells,
// fitted and smoothed; modern_below.png sin(x)*cos(y) seen and lit from
// below.
TEST_F(CliModernTest, RendersTheReferencePictures) {
  struct Scene {
    const char* reference;
    std::vector<std::string> options;
  };
  const Scene scenes[] = {
      {"modern_default.png", {}},
      {"modern_alfa250.png",
       {"--formula=3*exp(-4*(x^2+y^2))", "--alfa=250", "--fit", "--edges",
        "--size=400x300"}},
      {"modern_dome.png",
       {"--formula=sqrt(1-x^2-y^2)", "--fit", "--supersample=2", "--edges"}},
      {"modern_below.png",
       {"--beta=-30", "--beta-light=-30", "--formula=sin(x)*cos(y)", "--fit"}},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.reference);
    // The Scale fields given (or fitted) in the formula's units about the
    // origin, and the old colours: the picture as it was before the box
    // and the new light.
    std::vector<std::string> args = {
        "render",          "--modern",    "--box=data",
        "--target=0:0:0",  "--x1=-3.5",   "--shading=flat",
        "--ambient=0",     "--background=classic",
        "-o",              Path("m.png")};
    args.insert(args.end(), scene.options.begin(), scene.options.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.status, 0);
    const RgbPicture expected = Reference(scene.reference);
    const RgbPicture actual = ReadPng(Path("m.png"));
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_TRUE(actual.rgb == expected.rgb);
  }
}

TEST_F(CliModernTest, ExitStatusesAndMessages) {
  struct Case {
    std::vector<std::string> options;
    int status;
    const char* err;
    bool picture;
  };
  const Case cases[] = {
      // The modern language's texts.
      {{"--formula=sqrt(1-x^2-y^2)"}, 0,
       "784 of 961 points undefined (first: square root of a negative "
       "number)\n",
       true},
      {{"--formula=sqrt(1-x^2-y^2)", "--strict"}, 1,
       "784 of 961 points undefined (first: square root of a negative "
       "number)\n",
       true},
      // exp overflows from x = 0.8 on: 10 columns of 31 points.
      {{"--formula=exp(1000*x)", "--strict"}, 2,
       "310 of 961 points undefined (first: floating-point overflow)\n", true},
      // Nothing to draw at all is not a success.
      {{"--formula=ln(-1-x^2)"}, 1,
       "961 of 961 points undefined (first: logarithm of 0 or a negative "
       "number)\n",
       true},
      {{"--formula=sin x"}, 1, "column 5: operator expected\n", true},
      {{"--alfa=0", "--beta=0"}, 0, "", true},
      {{"--segm-x=0"}, 64, "persplot-cli: --segm-x '0' must be a whole number from 1 to 4000\n",
       false},
      {{"--bound-x2=-2"}, 64,
       "persplot-cli: --bound-x2 '-2' must differ from the other domain limit\n", false},
      {{"--d=-1"}, 64, "persplot-cli: --d '-1' must be greater than 0\n", false},
      {{"--beta=95"}, 64, "persplot-cli: --beta '95' must be from -90 to 90\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.front());
    std::filesystem::remove(Path("p.png"));
    std::vector<std::string> args = {"render", "--modern", "-o", Path("p.png")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(std::filesystem::exists(Path("p.png")), c.picture);
  }
}

TEST_F(CliModernTest, SizeForBothRenderers) {
  for (const char* renderer : {"--modern", "--edges"}) {
    SCOPED_TRACE(renderer);
    const CliResult result =
        Run({"render", renderer, "--size=320x200", "-o", Path("s.ppm")});
    EXPECT_EQ(result.status, 0);
    const RgbPicture picture = ReadPpm(Path("s.ppm"));
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 200);
  }
  // The classic picture at its own size is the one it always was.
  Run({"render", "--size=500x500", "-o", Path("c.png")});
  EXPECT_TRUE(ReadPng(Path("c.png")).rgb == Reference("default.png").rgb);
}

TEST_F(CliModernTest, UsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"--size=0x10"},      {"--size=16385x10"}, {"--size=10"},
      {"--size=10x10x10"},  {"--size=-5x10"},    {"--fit"},
      {"--supersample=2"},  {"--modern", "--supersample=5"},
      {"--modern", "--supersample=0"},
  };
  for (const auto& options : cases) {
    SCOPED_TRACE(options.back());
    std::vector<std::string> args = {"render", "-o", Path("u.png")};
    args.insert(args.end(), options.begin(), options.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.status, 64);
    EXPECT_NE(result.err.find("see persplot-cli --help"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Path("u.png")));
  }
}

}  // namespace
}  // namespace persplot::testing
