// persplot-cli render --modern --title, --xlabel, --ylabel, --zlabel: the
// options and their errors, the title in its own strip above everything
// else at any picture shape, the words as text in an SVG and from a plot
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/picture_file.h"

namespace persplot::testing {
namespace {

using CliWordsTest = CliRunTest;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(CliWordsTest, OptionsAndTheirErrors) {
  struct Case {
    std::vector<std::string> options;
    int status;
    const char* err;  // a part of the message, "" for none
  };
  const Case cases[] = {
      {{"--modern", "--axes", "--title=Höhe ζ", "--zlabel=Höhe ζ"}, 0, ""},
      {{"--modern", "--axes", "--xlabel=", "--ylabel=", "--zlabel="}, 0, ""},
      {{"--modern", "--title=" + std::string(300, 'W')}, 0, ""},
      {{"--title=a"}, 64, "--title needs --modern"},
      {{"--xlabel=a"}, 64, "--xlabel needs --modern"},
      {{"--modern", "--title=a\nb"}, 64,
       "--title must be one line of UTF-8 text, without control characters"},
      {{"--modern", "--axes", "--ylabel=a\tb"}, 64, "--ylabel must be one line"},
      {{"--modern", "--axes", "--zlabel=\xff"}, 64, "--zlabel must be one line"},
      // An overlong form of '/', a surrogate, a cut-off character.
      {{"--modern", "--title=\xc0\xaf"}, 64, "--title must be one line"},
      {{"--modern", "--title=\xed\xa0\x80"}, 64, "--title must be one line"},
      {{"--modern", "--title=Hö\xc3"}, 64, "--title must be one line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.back());
    std::vector<std::string> args = {"render", "-o", Path("a.png")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
  }
}

// A title of blanks keeps the strip and draws nothing: a title differs
// from it in its own pixels alone, and every pixel drawn with the blanks
// (box, labels, surface, colour bar, legend) lies below them, at any
// shape, zoomed in too.
TEST_F(CliWordsTest, TitleStandsAboveEverythingElse) {
  const std::vector<std::vector<std::string>> shapes = {
      {"--size=600x300"}, {"--size=400x400"}, {"--size=300x500"},
      {"--size=800x160"}, {"--size=400x400", "--zoom=3"},
      {"--size=500x300", "--formula=x*y/3", "--formula=0.6-0.5*x"},
  };
  for (const std::vector<std::string>& shape : shapes) {
    SCOPED_TRACE(shape.back());
    auto render = [&](const std::string& title, const std::string& name) {
      std::vector<std::string> args = {
          "render", "--modern", "--axes", "--colour=height",
          "--title=" + title, "--zlabel=Höhe ζ", "-o", Path(name)};
      args.insert(args.end(), shape.begin(), shape.end());
      const CliResult result = Run(args);
      ASSERT_EQ(result.status, 0) << result.err;
    };
    render("Höhe ζ über dem Gebiet", "a.png");
    render("   ", "b.png");
    const RgbPicture a = ReadPicture(Path("a.png"));
    const RgbPicture b = ReadPicture(Path("b.png"));
    ASSERT_GT(a.width, 0);
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    int titleBottom = -1;
    int restTop = a.height;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        const std::size_t k = 3 * (static_cast<std::size_t>(y) * a.width + x);
        const bool differs = !std::equal(&a.rgb[k], &a.rgb[k] + 3, &b.rgb[k]);
        const bool white = b.rgb[k] == 255 && b.rgb[k + 1] == 255 &&
                           b.rgb[k + 2] == 255;
        if (differs) {
          titleBottom = std::max(titleBottom, y);
        } else if (!white) {
          restTop = std::min(restTop, y);
        }
      }
    }
    EXPECT_GE(titleBottom, 0) << "no title drawn";
    EXPECT_LT(titleBottom, restTop);
  }
}

// In an SVG the letters are outlines, each text named by its path; the
// PDF holds them as text.
TEST_F(CliWordsTest, VectorFilesCarryTheWords) {
  const CliResult svg =
      Run({"render", "--modern", "--axes", "--colour=height",
           "--title=Gauß & <Glocke>", "--xlabel=Ost", "--zlabel=Höhe ζ", "-o",
           Path("a.svg")});
  ASSERT_EQ(svg.status, 0) << svg.err;
  const std::string text = FileText(Path("a.svg"));
  EXPECT_NE(text.find("aria-label=\"Gauß &amp; &lt;Glocke&gt;\""),
            std::string::npos);
  EXPECT_NE(text.find("aria-label=\"Ost\""), std::string::npos);
  EXPECT_NE(text.find("aria-label=\"Höhe ζ\""), std::string::npos);
  EXPECT_EQ(text.find("aria-label=\"x\""), std::string::npos);
  // rsvg reads it.
  const CommandResult convert =
      RunProgram("rsvg-convert", {"-o", Path("a.png"), Path("a.svg")}, dir_);
  EXPECT_EQ(convert.status, 0) << convert.err;
}

// A plot file's keys are the options' names: the same picture.
TEST_F(CliWordsTest, PlotFileKeysOfTheSameNames) {
  {
    std::ofstream file(Path("plot.toml"));
    file << "modern = true\naxes = true\ntitle = \"Höhe ζ\"\n"
            "xlabel = \"Ost\"\nylabel = \"\"\nzlabel = \"ζ\"\n";
  }
  const CliResult fromFile =
      Run({"render", Path("plot.toml"), "-o", Path("a.png")});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  const CliResult fromOptions =
      Run({"render", "--modern", "--axes", "--title=Höhe ζ", "--xlabel=Ost",
           "--ylabel=", "--zlabel=ζ", "-o", Path("b.png")});
  ASSERT_EQ(fromOptions.status, 0) << fromOptions.err;
  EXPECT_EQ(FileText(Path("a.png")), FileText(Path("b.png")));
  const CliResult plain =
      Run({"render", "--modern", "--axes", "-o", Path("c.png")});
  EXPECT_NE(FileText(Path("a.png")), FileText(Path("c.png")));
}

}  // namespace
}  // namespace persplot::testing
