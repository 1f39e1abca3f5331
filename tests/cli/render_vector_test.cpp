// persplot-cli render --modern to SVG and PDF, and the options of the
// complete picture: the files parse, look like the PNG, carry their labels
// as text; the options need --modern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/command_run.h"
#include "tests/support/picture_file.h"

namespace persplot::testing {
namespace {

using CliVectorTest = CliRunTest;

const std::vector<std::string> kLook = {
    "--modern", "--axes", "--colour=height", "--fit", "--size=400x300",
    "--alfa=135", "--beta=25", "--beta-light=60"};

std::vector<std::string> Render(const std::string& path,
                                std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"render", "-o", path};
  args.insert(args.end(), kLook.begin(), kLook.end());
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// The share of pixels of `drawn` that the raster picture does not explain:
// a pixel is explained when each of its components lies within the range
// of that component over the raster pixel's 3 x 3 neighbourhood, give or
// take `slack` (a smoothed edge pixel mixes its neighbours' colours).
double Unexplained(const RgbPicture& raster, const RgbPicture& drawn, int slack) {
  int unexplained = 0;
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      for (int c = 0; c < 3; ++c) {
        int low = 255, high = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = std::clamp(x + dx, 0, raster.width - 1);
            const int ny = std::clamp(y + dy, 0, raster.height - 1);
            const int v = raster.rgb[3 * (ny * raster.width + nx) + c];
            low = std::min(low, v);
            high = std::max(high, v);
          }
        }
        const int v = drawn.rgb[3 * (y * raster.width + x) + c];
        if (v < low - slack || v > high + slack) {
          ++unexplained;
          break;
        }
      }
    }
  }
  return static_cast<double>(unexplained) / (raster.width * raster.height);
}

// The default scene, and a dome whose cells its rim cuts (their parts
// drawn as polygons of their own), with edges.
TEST_F(CliVectorTest, SvgRasterizedLooksLikeThePng) {
  // The plain picture; one with contour lines on the surface and its
  // floor and a mesh; and a dome whose cells its rim cuts (their parts
  // drawn as polygons of their own), with edges.
  const std::vector<std::vector<std::string>> scenes = {
      {},
      {"--contours=8", "--contours-base", "--mesh=6"},
      {"--formula=sqrt(1-x^2-y^2)", "--bound-x1=-1.2", "--bound-x2=1.2",
       "--bound-y1=-1.2", "--bound-y2=1.2", "--segm-x=12", "--segm-y=12",
       "--edges"},
  };
  for (const std::vector<std::string>& scene : scenes) {
    SCOPED_TRACE(scene.empty() ? "default" : scene.front());
    ASSERT_EQ(Run(Render(Path("p.png"), scene)).status, 0);
    const CliResult svg = Run(Render(Path("p.svg"), scene));
    ASSERT_EQ(svg.status, 0) << svg.err;
    const std::string text = ReadBytes(Path("p.svg"));
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("width=\"400px\" height=\"300px\""),
              std::string::npos);
    // rsvg-convert reads it as XML and draws it at its own size.
    const CommandResult convert = RunProgram(
        "rsvg-convert", {"-o", Path("svg.png"), Path("p.svg")}, dir_);
    ASSERT_EQ(convert.status, 0) << convert.err
                                 << " (rsvg-convert: Debian's librsvg2-bin)";
    const RgbPicture png = ReadPng(Path("p.png"));
    const RgbPicture drawn = ReadPicture(Path("svg.png"));
    ASSERT_EQ(drawn.width, 400);
    ASSERT_EQ(drawn.height, 300);
    // All but the smoothed edges of lines and letters, which fall between
    // the PNG's pixels.
    EXPECT_LT(Unexplained(png, drawn, 24), 0.005);
    // And the other way round, so that nothing of the PNG (a letter, a
    // line) is missing from the SVG; there a line of one pixel may fall
    // across two at half strength.
    EXPECT_LT(Unexplained(drawn, png, 64), 0.003);
    // The vector picture is no blank white page: the surface and the
    // colour bar cover a good part of it.
    EXPECT_GT(Unexplained(drawn, RgbPicture{400, 300,
                          std::vector<std::uint8_t>(400 * 300 * 3, 255)}, 0),
              0.1);
  }
}

// Crossing surfaces and a torus, whose SVG is drawn from a BSP tree rather
// than with the PNG's depth test, still show the PNG's picture: wherever
// the order of whole cells would be wrong, the polygons are cut.
TEST_F(CliVectorTest, SeveralSurfacesRasterizedLookLikeThePng) {
  const std::vector<std::vector<std::string>> scenes = {
      {"--formula=x*y/4", "--formula=0.5*x-0.3*y", "--formula=0.2-0.6*y"},
      // The faces' edges, not the tree's cuts, each covered where a nearer
      // face covers it.
      {"--segm-x=8", "--segm-y=8", "--formula=x*y/4", "--formula=0.5*x-0.3*y",
       "--edges"},
      {"--box=data", "--segm-x=48", "--segm-y=24",
       "--parametric=(1+0.4*cos(v))*cos(u) ; (1+0.4*cos(v))*sin(u) ; "
       "0.4*sin(v)"},
  };
  for (const std::vector<std::string>& scene : scenes) {
    SCOPED_TRACE(scene.back());
    ASSERT_EQ(Run(Render(Path("s.png"), scene)).status, 0);
    const CliResult svg = Run(Render(Path("s.svg"), scene));
    ASSERT_EQ(svg.status, 0) << svg.err;
    const CommandResult convert = RunProgram(
        "rsvg-convert", {"-o", Path("s_svg.png"), Path("s.svg")}, dir_);
    ASSERT_EQ(convert.status, 0) << convert.err;
    const RgbPicture png = ReadPng(Path("s.png"));
    const RgbPicture drawn = ReadPicture(Path("s_svg.png"));
    EXPECT_LT(Unexplained(png, drawn, 24), 0.005);
    EXPECT_LT(Unexplained(drawn, png, 64), 0.003);
  }
}

// The value of "Name:   value" in pdfinfo's listing.
std::string Field(const std::string& listing, const std::string& name) {
  const std::size_t at = listing.find("\n" + name + ":");
  if (at == std::string::npos) return "(no " + name + ")";
  const std::size_t start =
      listing.find_first_not_of(' ', at + name.size() + 2);
  return listing.substr(start, listing.find('\n', start) - start);
}

TEST_F(CliVectorTest, PdfHasOnePageTheNumbersAsTextAndThePicture) {
  ASSERT_EQ(Run(Render(Path("p.png"))).status, 0);
  const CliResult pdf = Run(Render(Path("p.pdf")));
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  const CommandResult info = RunProgram("pdfinfo", {Path("p.pdf")}, dir_);
  ASSERT_EQ(info.status, 0) << info.err << " (pdfinfo: Debian's poppler-utils)";
  EXPECT_EQ(Field(info.out, "Pages"), "1");
  EXPECT_EQ(Field(info.out, "Page size"), "400 x 300 pts");
  const CommandResult fonts = RunProgram("pdffonts", {Path("p.pdf")}, dir_);
  EXPECT_NE(fonts.out.find("DejaVuSans"), std::string::npos) << fonts.out;
  // The labels are text a reader can find: the axes' names and numbers.
  const CommandResult text =
      RunProgram("pdftotext", {"-raw", Path("p.pdf"), "-"}, dir_);
  for (const char* label : {"x", "y", "z", "\u22121", "\u22123.5"}) {
    EXPECT_NE(text.out.find(label), std::string::npos) << label << "\n" << text.out;
  }
  // At 72 dpi a point is a pixel: the page looks like the PNG.
  const CommandResult raster = RunProgram(
      "pdftoppm", {"-r", "72", "-singlefile", Path("p.pdf"), Path("pdf")}, dir_);
  ASSERT_EQ(raster.status, 0) << raster.err;
  const RgbPicture drawn = ReadPpm(Path("pdf.ppm"));
  ASSERT_EQ(drawn.width, 400);
  ASSERT_EQ(drawn.height, 300);
  EXPECT_LT(Unexplained(ReadPng(Path("p.png")), drawn, 24), 0.02);
}

TEST_F(CliVectorTest, EveryVisibleCellIsAPolygon) {
  // A 20 x 20 lattice seen from above, inside the picture, in flat cells:
  // at least one filled polygon for each of its 400 cells, at most two.
  const CliResult svg = Run({"render", "--modern", "--segm-x=20", "--segm-y=20",
                             "--fit", "--shading=flat", "-o", Path("c.svg")});
  ASSERT_EQ(svg.status, 0);
  const std::string text = ReadBytes(Path("c.svg"));
  std::size_t fills = 0;
  for (std::size_t at = text.find("<polygon fill="); at != std::string::npos;
       at = text.find("<polygon fill=", at + 1)) {
    ++fills;
  }
  EXPECT_GE(fills, 400u);
  EXPECT_LE(fills, 2 * 400u);
}

TEST_F(CliVectorTest, ToStandardOutputByFormat) {
  const CommandResult result = RunShell(
      ShellQuote(PERSPLOT_CLI) + " render --modern --format=svg -o - >" +
          ShellQuote(Path("out.svg")),
      dir_);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(ReadBytes(Path("out.svg")).find("</svg>"), std::string::npos);
  const CommandResult pdf = RunShell(
      ShellQuote(PERSPLOT_CLI) + " render --modern --format=PDF -o - >" +
          ShellQuote(Path("out.pdf")),
      dir_);
  EXPECT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_EQ(ReadBytes(Path("out.pdf")).rfind("%PDF-", 0), 0u);
}

TEST_F(CliVectorTest, OptionsOfTheCompletePicture) {
  struct Case {
    std::vector<std::string> options;
    const char* output;
    int status;
    const char* err;  // a part of the message, "" for none
  };
  const Case cases[] = {
      {{"--modern", "--axes"}, "a.png", 0, ""},
      {{"--modern", "--colour=height", "--palette=cividis"}, "a.png", 0, ""},
      {{"--modern", "--color=height", "--palette=gray"}, "a.png", 0, ""},
      {{"--modern", "--colour=sides"}, "a.png", 0, ""},
      {{"--modern", "--axes", "--supersample=2"}, "a.ppm", 0, ""},
      {{"--axes"}, "a.png", 64, "need --modern"},
      {{"--colour=height"}, "a.png", 64, "need --modern"},
      {{"--palette=viridis"}, "a.png", 64, "need --modern"},
      {{}, "a.svg", 64, "SVG and PDF pictures need --modern"},
      {{"--format=pdf"}, "-", 64, "SVG and PDF pictures need --modern"},
      {{"--modern", "--colour=rainbow"}, "a.png", 64, "--colour must be height or sides"},
      {{"--modern", "--colour="}, "a.png", 64, "--colour must be height or sides"},
      {{"--modern", "--palette=jet"}, "a.png", 64,
       "--palette must be viridis, cividis or gray"},
      {{"--modern", "--format=svg"}, "a.pdf", 64, "contradicts"},
      {{"--modern"}, "a.SVG", 0, ""},
      {{"--modern", "--shading=flat", "--ambient=0.2", "--light=camera"},
       "a.png", 0, ""},
      {{"--modern", "--specular=1", "--background=#0A0b0c"}, "a.png", 0, ""},
      {{"--modern", "--background=none"}, "a.svg", 0, ""},
      {{"--modern", "--background=none"}, "a.png", 0, ""},
      {{"--modern", "--background=none"}, "a.ppm", 64,
       "--background=none needs a PNG, SVG or PDF file: a PPM has no alpha"},
      {{"--modern", "--background=none", "--format=ppm"}, "-", 64,
       "a PPM has no alpha"},
      {{"--shading=flat"}, "a.png", 64, "--shading needs --modern"},
      {{"--modern", "--shading=phong"}, "a.png", 64,
       "--shading must be smooth or flat"},
      {{"--modern", "--ambient=1.5"}, "a.png", 64,
       "--ambient must be a number from 0 to 1"},
      {{"--modern", "--specular=-0"}, "a.png", 0, ""},
      {{"--modern", "--specular=x"}, "a.png", 64,
       "--specular must be a number from 0 to 1"},
      {{"--modern", "--light=sun"}, "a.png", 64, "--light must be angles or camera"},
      {{"--modern", "--background=#12345g"}, "a.png", 64,
       "--background must be white, none, classic or #rrggbb"},
      {{"--modern", "--background=#1234"}, "a.png", 64,
       "--background must be white, none, classic or #rrggbb"},
      // Contour and mesh lines: a count, or levels apart by commas.
      {{"--modern", "--contours=10", "--contours-base", "--mesh=5"}, "a.svg",
       0, ""},
      {{"--modern", "--contours=-1,0.5,2", "--axes"}, "a.png", 0, ""},
      {{"--modern", "--contours=2,", "--colour=height"}, "a.pdf", 0, ""},
      {{"--contours=5"}, "a.png", 64, "--contours needs --modern"},
      {{"--contours-base"}, "a.png", 64, "--contours-base needs --modern"},
      {{"--mesh=5"}, "a.png", 64, "--mesh needs --modern"},
      {{"--modern", "--contours=0"}, "a.png", 64, "--contours must be N"},
      {{"--modern", "--contours=1001"}, "a.png", 64, "--contours must be N"},
      {{"--modern", "--contours=0.5"}, "a.png", 64, "(one level as L,)"},
      {{"--modern", "--contours=1,,2"}, "a.png", 64, "--contours must be N"},
      {{"--modern", "--contours=1,x"}, "a.png", 64, "--contours must be N"},
      {{"--modern", "--contours=1,1e999"}, "a.png", 64, "--contours must be N"},
      {{"--modern", "--contours="}, "a.png", 64, "--contours must be N"},
      {{"--modern", "--mesh=0"}, "a.png", 64,
       "--mesh must be a whole number from 1 to 1000"},
      {{"--modern", "--mesh=+3"}, "a.png", 64,
       "--mesh must be a whole number from 1 to 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.output) + " " +
                 (c.options.empty() ? "" : c.options.back()));
    std::filesystem::remove(Path(c.output));
    std::vector<std::string> args = {"render", "-o",
                                     std::string(c.output) == "-" ? "-" : Path(c.output)};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    if (c.status == 64) {
      EXPECT_NE(result.err.find("see persplot-cli --help"), std::string::npos);
    } else {
      EXPECT_TRUE(std::filesystem::exists(Path(c.output)));
    }
  }
}

// A formula that cannot be compiled still writes the background (the one
// chosen), as the PNG does; a name that cannot be written keeps its old
// file.
TEST_F(CliVectorTest, ErrorsWriteTheBackgroundOrNothing) {
  const CliResult bad = Run({"render", "--modern", "--axes", "--formula=sin x",
                             "--background=#2040E6", "-o", Path("b.svg")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "column 5: operator expected\n");
  const CommandResult convert =
      RunProgram("rsvg-convert", {"-o", Path("b.png"), Path("b.svg")}, dir_);
  ASSERT_EQ(convert.status, 0);
  const RgbPicture picture = ReadPicture(Path("b.png"));
  ASSERT_EQ(picture.width, 500);
  for (std::size_t k = 0; k < picture.rgb.size(); k += 3) {
    ASSERT_EQ(picture.rgb[k], 0x20) << k;  // the background's red
    ASSERT_EQ(picture.rgb[k + 2], 0xe6) << k;  // and blue
  }
  const CliResult missing =
      Run({"render", "--modern", "-o", Path("no/such/dir/m.pdf")});
  EXPECT_EQ(missing.status, 73);
}

}  // namespace
}  // namespace persplot::testing
