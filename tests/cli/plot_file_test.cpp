// Plot files: every option of render written and read back the same, the
// TOML types each key takes, and the wrong keys, types and values refused
// with the line that holds them.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/plotfile/plot_file.h"
#include "app/options/render_options.h"
#include "app/options/surface_options.h"

namespace persplot::cli {
namespace {

// Every option of the table given, each with a text of its own (a flag
// set), and two parameters.
RenderTexts EveryOptionGiven() {
  RenderTexts texts;
  int n = 0;
  for (const RenderOption& option : RenderOptionTable()) {
    // Quotes of both kinds, three in a row too, escapes, a comment sign,
    // a line break, a byte order mark and letters beyond ASCII.
    const std::string text = "\'\'\'\"text\" # " + std::to_string(++n) +
                             " \\n\\\n\xEF\xBB\xBF \u00e9\"\"\"";
    std::visit(
        [&](auto member) {
          using Member = decltype(member);
          if constexpr (std::is_same_v<Member, bool RenderTexts::*>) {
            texts.*member = true;
          } else if constexpr (std::is_same_v<Member,
                                              std::string RenderTexts::*>) {
            texts.*member = text;
          } else if constexpr (std::is_same_v<Member,
                                              std::string EditFields::*>) {
            texts.fields.*member = text;
          }
        },
        option.target);
    texts.given.insert(option.name);
  }
  texts.help = false;
  texts.given.erase("--help");
  // A shortest text of 21 digits is no TOML number (found by fuzzing).
  texts.sets = {"a=1.5", "Speed=-2e-300", "b=0x1", "a=0.1", "c=-0",
                "big=917944444444444459008"};
  texts.given.erase("--set");
  // Parametric surfaces travel as [[surface]] tables (PlotFileSurfaces).
  texts.given.erase("--parametric");
  return texts;
}

TEST(PlotFileRoundTrip, EveryOptionReadsBackAsWritten) {
  const RenderTexts written = EveryOptionGiven();
  const std::string file =
      WritePlotFile(PlotFileOf(written), PlotFileKeys());
  PlotFile read;
  std::string error;
  ASSERT_TRUE(ReadPlotFile(file, PlotFileKeys(), read, error))
      << error << "\n" << file;
  RenderTexts back;
  ApplyPlotFile(read, back);

  for (const RenderOption& option : RenderOptionTable()) {
    std::visit(
        [&](auto member) {
          using Member = decltype(member);
          if constexpr (std::is_same_v<Member, std::string EditFields::*>) {
            EXPECT_EQ(back.fields.*member, written.fields.*member)
                << option.name;
          } else if constexpr (!std::is_same_v<
                                   Member,
                                   std::vector<std::string> RenderTexts::*>) {
            EXPECT_EQ(back.*member, written.*member) << option.name;
          }
        },
        option.target);
  }
  EXPECT_EQ(back.given, written.given);
  // Each parameter once, with its last value; numbers that read back as
  // written are TOML floats.
  EXPECT_EQ(back.sets,
            (std::vector<std::string>{"a=0.1", "Speed=-2e-300", "b=0x1",
                                      "c=-0", "big=917944444444444459008"}));
  EXPECT_NE(file.find("\na = 0.1\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\nb = \"0x1\"\n"), std::string::npos) << file;
  // The keys are the options' long names, without --help and --set.
  EXPECT_NE(file.find("\nsegm-x = "), std::string::npos) << file;
  EXPECT_NE(file.find("\nmodern = true\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("help"), std::string::npos) << file;
}

// The natural TOML types give the texts the options would.
TEST(PlotFileValues, NumbersAndBooleansAsTheirTexts) {
  const std::string file =
      "formula = 'sin(x)'\n"
      "segm-x = 40\n"
      "alfa = -2.50\n"
      "d = 1e3\n"
      "x1 = \"-3,5\"\n"
      "edges = true\n"
      "axes = false\n"
      "[set]\n"
      "w = 2\n"
      "v = \"0.25\"\n";
  PlotFile read;
  std::string error;
  ASSERT_TRUE(ReadPlotFile(file, PlotFileKeys(), read, error)) << error;
  RenderTexts texts;
  ApplyPlotFile(read, texts);
  EXPECT_EQ(texts.fields.EditRov, "sin(x)");
  EXPECT_EQ(texts.fields.EditSegmX, "40");
  EXPECT_EQ(texts.fields.EditAlfa, "-2.5");
  EXPECT_EQ(texts.fields.EditD, "1000");
  EXPECT_EQ(texts.fields.EditX1, "-3,5");  // a text stays as it stands
  EXPECT_TRUE(texts.edges);
  EXPECT_FALSE(texts.axes);
  EXPECT_EQ(texts.sets, (std::vector<std::string>{"w=2", "v=0.25"}));
  EXPECT_EQ(texts.fileLines.at("--segm-x"), 2);
  EXPECT_EQ(texts.setLines, (std::vector<int>{9, 10}));
}

struct WrongCase {
  const char* file;
  const char* error;  // what ReadPlotFile says
};

class PlotFileRefused : public ::testing::TestWithParam<WrongCase> {};

TEST_P(PlotFileRefused, NamesTheKeyAndItsLine) {
  PlotFile read;
  std::string error;
  EXPECT_FALSE(ReadPlotFile(GetParam().file, PlotFileKeys(), read, error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotFileRefused,
    ::testing::Values(
        WrongCase{"formula = 'x'\ncolor = 'height'\n",
                  "line 2: unknown key 'color'"},  // an alias is no key
        WrongCase{"\n\nhelp = true\n", "line 3: unknown key 'help'"},
        WrongCase{"set = 2\n",
                  "line 1: 'set' must be a table of parameters, not a whole "
                  "number"},
        WrongCase{"[view]\nalfa = 3\n", "line 1: unknown key 'view'"},
        WrongCase{"modern = 'true'\n",
                  "line 1: key 'modern' takes true or false, not a string"},
        WrongCase{"alfa = true\n",
                  "line 1: key 'alfa' takes a string or a number, not true "
                  "or false"},
        WrongCase{"size = [800, 600]\n",
                  "line 1: key 'size' takes a string or a number, not an "
                  "array"},
        WrongCase{"x1 = 1979-05-27\n",
                  "line 1: key 'x1' takes a string or a number, not a date "
                  "or time"},
        WrongCase{"d = nan\n", "line 1: key 'd': not a finite number"},
        WrongCase{"[set]\na = 1\nb = -inf\n",
                  "line 3: key 'set.b': not a finite number"},
        WrongCase{"[set]\na = {b = 1}\n",
                  "line 2: key 'set.a' takes a number or a string, not a "
                  "table"},
        // toml++ 3.3 met undefined behaviour here (found by fuzzing).
        WrongCase{"formula = 'x' \u00e9\n",
                  "line 1: Error while parsing key-value pair: expected a "
                  "comment or whitespace, saw '\u00e9'"},
        // ... and here, assuming a key where '#' stood; a debug build
        // aborted.
        WrongCase{"[# a]\n",
                  "line 1: Error while parsing key: expected bare key "
                  "starting character or string delimiter, saw '#'"},
        WrongCase{"a = 1\u0499\n",
                  "line 1: Error while parsing decimal integer: expected "
                  "digit, saw '\u0499'"}));

// A value that its option refuses names the key and the line too.
TEST(PlotFileRefused, AValueItsOptionRefuses) {
  struct Case {
    const char* file;
    const char* error;
  };
  const Case cases[] = {
      {"modern = true\n\ncolour = 'purple'\n",
       "plot.toml line 3: key 'colour': --colour must be height or sides: "
       "purple"},
      {"modern = true\nsize = 800\n",
       "plot.toml line 2: key 'size': --size must be WxH, each from 1 to "
       "16384: 800"},
      {"modern = true\n[set]\n\"a b\" = 1\n",
       "plot.toml line 3: [set] a b: --set a b=1: 'a b' is no parameter's "
       "name (a letter or _, then letters, digits and _; not x, y, pi, e or "
       "a function)"},
      {"modern = true\n[set]\npi = 3\n",
       "plot.toml line 3: [set] pi: --set pi=3: 'pi' is no parameter's name "
       "(a letter or _, then letters, digits and _; not x, y, pi, e or a "
       "function)"},
      {"modern = true\n[set]\na = '1,5'\n",
       "plot.toml line 3: [set] a: --set a=1,5: the value must be a finite "
       "number"},
      {"animate = 'a:0:1'\n",
       "plot.toml line 1: key 'animate': --set and --animate need --modern"},
  };
  for (const Case& c : cases) {
    PlotFile read;
    std::string error;
    ASSERT_TRUE(ReadPlotFile(c.file, PlotFileKeys(), read, error)) << error;
    RenderTexts texts;
    texts.plotFile = "plot.toml";
    ApplyPlotFile(read, texts);
    texts.output = "out.png";
    RenderOptions options;
    EXPECT_FALSE(ReadRenderTexts(texts, options, error)) << c.file;
    EXPECT_EQ(WithPlotFileLine(error, texts), c.error);
  }
}

// The surfaces of the command line (every --formula, then every
// --parametric) become [[surface]] tables, and those read back as the same
// list; a plot file's own list, each surface with its domain, colour,
// label and visibility, reads back as written.
TEST(PlotFileSurfaces, ReadBackAsWritten) {
  RenderTexts commandLine;
  std::string error;
  ASSERT_TRUE(ParseRenderArguments(
      {"--modern", "--formula=x*y", "--parametric=u ; v ; u*v",
       "--formula=-x", "--u=0:pi", "--parametric=cos(u) ; sin(u) ; v"},
      commandLine, error))
      << error;
  auto surface = [](SurfaceKind kind, const char* formula,
                    const char* first = "", const char* second = "",
                    const char* colour = "", const char* label = "",
                    bool shown = true, const char* palette = "") {
    return SurfaceTexts{kind,    formula, first, second,
                        colour,  palette, label, shown};
  };
  const std::vector<SurfaceTexts> expected = {
      surface(SurfaceKind::kExplicit, "x*y"),
      surface(SurfaceKind::kExplicit, "-x"),
      surface(SurfaceKind::kParametric, "u ; v ; u*v"),
      surface(SurfaceKind::kParametric, "cos(u) ; sin(u) ; v"),
  };
  EXPECT_EQ(SurfaceListOf(commandLine), expected);

  RenderTexts ownList;
  ownList.modern = true;
  ownList.given.insert("--modern");
  ownList.surfaces = {
      surface(SurfaceKind::kExplicit, "x", "-1:1", "0:2*pi", "#ff0000",
              "a \"plane\"", true, "cividis"),
      surface(SurfaceKind::kParametric, "u ; v ; 1", "0:1", "", "", "", false),
  };
  for (const RenderTexts& written : {commandLine, ownList}) {
    const std::string file = WritePlotFile(PlotFileOf(written), PlotFileKeys(),
                                           SurfaceFileKeys());
    PlotFile read;
    ASSERT_TRUE(ReadPlotFile(file, PlotFileKeys(), read, error,
                             SurfaceFileKeys()))
        << error << "\n" << file;
    RenderTexts back;
    ApplyPlotFile(read, back);
    EXPECT_EQ(back.surfaces, SurfaceListOf(written)) << file;
    EXPECT_EQ(back.u, written.u);
    EXPECT_EQ(back.surfaceProblem, "");
  }
  // One explicit surface stays the formula key alone.
  RenderTexts one;
  one.given.insert("--formula");
  EXPECT_TRUE(PlotFileOf(one).surfaces.empty());
}

TEST(PlotFileSurfaces, WrongSurfacesNameTheirLine) {
  const struct {
    const char* file;
    const char* error;  // of ReadPlotFile, or of the render options
  } cases[] = {
      {"surface = 1\n",
       "line 1: 'surface' must be a list of [[surface]] tables, not a whole "
       "number"},
      {"[[surface]]\nformula = 'x'\nsegm-x = 3\n",
       "line 3: unknown key 'surface.segm-x'"},
      {"[[surface]]\nformula = 'x'\nshown = 'no'\n",
       "line 3: key 'surface.shown' takes true or false, not a string"},
      {"modern = true\n[[surface]]\nformula = 'x'\nparametric = 'u;v;1'\n",
       "plot.toml line 3: [[surface]] 1 takes formula or parametric, one of "
       "them"},
      {"modern = true\n[[surface]]\nformula = 'x'\n[[surface]]\n"
       "parametric = 'u;v;1'\nx = '0:1'\n",
       "plot.toml line 5: [[surface]] 2 a parametric surface takes u and v, "
       "not x and y"},
      {"modern = true\n[[surface]]\nformula = 'x'\ncolour = 'red'\n"
       "[[surface]]\nformula = 'y'\n",
       "surface 1: colour must be #rrggbb: red"},
      {"modern = true\n[[surface]]\nformula = 'x'\n[[surface]]\n"
       "formula = 'y'\npalette = 'jet'\n",
       "surface 2: palette must be viridis, cividis or gray: jet"},
      {"[[surface]]\nformula = 'x'\n[[surface]]\nformula = 'y'\n",
       "several surfaces (--formula given again, a plot file's [[surface]]), "
       "--parametric, --u and --v need --modern"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    PlotFile read;
    std::string error;
    if (!ReadPlotFile(c.file, PlotFileKeys(), read, error, SurfaceFileKeys())) {
      EXPECT_EQ(error, c.error);
      continue;
    }
    RenderTexts texts;
    texts.plotFile = "plot.toml";
    ApplyPlotFile(read, texts);
    texts.output = "out.png";
    RenderOptions options;
    EXPECT_FALSE(ReadRenderTexts(texts, options, error));
    EXPECT_EQ(WithPlotFileLine(error, texts), c.error);
  }
}

}  // namespace
}  // namespace persplot::cli
