// What persplot-cli and its install promise a user: every option and every
// message documented where a user looks, and the files in place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "app/options/render_options.h"
#include "graph3d/expr/messages.h"
#include "tests/support/command_run.h"
#include "tests/support/scratch_folder.h"

namespace persplot::testing {
namespace {

namespace fs = std::filesystem;

// PERSPLOT_SOURCE_DIR comes from the build, so the documents are read from the source tree
// wherever the test runs.
std::string SourceFile(const std::string& name) {
  return ReadBytes(fs::path(PERSPLOT_SOURCE_DIR) / name);
}

// Adds nothing to ScratchFolderTest: it gives these tests a suite name of their own and hands them
// dir_.
class DocumentationTest : public ScratchFolderTest {
 protected:
};

TEST_F(DocumentationTest, EveryOptionOfTheHelpIsInTheManPageAndTheReadme) {
  const CommandResult help = RunProgram(PERSPLOT_CLI, {"--help"}, dir_);
  ASSERT_EQ(help.status, 0);
  std::set<std::string> options;
  // A match needs a lowercase letter right after the two hyphens and stops at the first character
  // outside the class, so "--name=VALUE" would yield "--name" and a short "-o" yields nothing.
  const std::regex option("--[a-z][a-z0-9-]*");
  for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end;
       it != end; ++it) {
    options.insert(it->str());
  }
  // Without this bound, a help text the pattern failed to match would leave the set empty, and the
  // loop below would pass without checking anything.
  ASSERT_GT(options.size(), 20u);  // the parse found the options
  // The man page writes a hyphen as \-.
  const std::string man =
      std::regex_replace(SourceFile("docs/persplot-cli.1"), std::regex(R"(\\-)"), "-");
  const std::string readme = SourceFile("README.md");
  for (const std::string& name : options) {
    // EXPECT rather than ASSERT, so one run lists every name still to be documented.
    EXPECT_NE(man.find(name), std::string::npos) << name << " in the man page";
    EXPECT_NE(readme.find(name), std::string::npos) << name << " in README.md";
  }
}

// A reader of render's options by the table (a plot file, say) knows each
// option the help documents.
TEST_F(DocumentationTest, EveryOptionOfTheTableIsInTheHelp) {
  const CommandResult help = RunProgram(PERSPLOT_CLI, {"--help"}, dir_);
  ASSERT_EQ(help.status, 0);
  for (const RenderOption& option : RenderOptionTable()) {
    // A row without a second name has a null alias, which must be skipped before it is made into a
    // string.
    for (const char* name : {option.name, option.alias}) {
      if (name == nullptr) continue;
      // The character after the name must not continue an option name, or the text must end there.
      // A plain search for "--edge" would be satisfied by "--edges"; this one is not.
      const std::regex word(std::string(name) + "([^a-z0-9-]|$)");
      EXPECT_TRUE(std::regex_search(help.out, word)) << name;
    }
  }
}

TEST_F(DocumentationTest, EveryMessageOfTheFormulaLanguageIsExplained) {
  const CommandResult formula = RunProgram(PERSPLOT_CLI, {"help", "formula"}, dir_);
  ASSERT_EQ(formula.status, 0);
  const std::string readme = SourceFile("README.md");
  using namespace graph3d::message;
  // Messages held as constants are followed by three spelled out here. Each must stand word for
  // word in both texts, so rewording a message means changing the help and README.md with it.
  for (const char* message :
       {kBadExpression, kBadNumber, kEvalBadExpression, kDivisionByZero,
        kBadPowerBase, kBadLogArgument, kUndefinedTangent,
        kNegativeSqrtArgument, kBadArcSinArgument, kBadArcCosArgument,
        kBadFactorialArgument, "Floating point overflow",
        "Floating point division by zero",
        "Invalid floating point operation"}) {
    EXPECT_NE(formula.out.find(message), std::string::npos) << message;
    EXPECT_NE(readme.find(message), std::string::npos) << message;
  }
  // The limits a user would otherwise find out the hard way.
  for (const char* limit : {"255", "fa(13) = 1932053504", "(2^3)^2 = 64",
                            "k n r s t z", "always 0"}) {
    // The search is literal, spaces included: "(2^3)^2=64" would not count as "(2^3)^2 = 64".
    EXPECT_NE(formula.out.find(limit), std::string::npos) << limit;
    EXPECT_NE(readme.find(limit), std::string::npos) << limit;
  }
}

TEST_F(DocumentationTest, InstallPutsEverythingUnderThePrefix) {
  const fs::path prefix = dir_ / "prefix";
  // --prefix overrides the prefix the build was configured with, so the install lands in the
  // scratch folder and not in the system. PERSPLOT_BUILD_DIR must already be built.
  const CommandResult install = RunProgram(
      PERSPLOT_CMAKE_COMMAND,
      {"--install", PERSPLOT_BUILD_DIR, "--prefix", prefix.string()}, dir_);
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  const CommandResult version =
      RunProgram((prefix / "bin" / "persplot-cli").string(), {"--version"}, dir_);
  EXPECT_EQ(version.status, 0);
  // PERSPLOT_VERSION has to be a string literal, since it is joined to its neighbours at compile
  // time. The whole output is compared, down to the single newline.
  EXPECT_EQ(version.out, "persplot-cli " PERSPLOT_VERSION "\n");
  EXPECT_EQ(ReadBytes(prefix / "share/man/man1/persplot-cli.1"),
            SourceFile("docs/persplot-cli.1"));
  // A build without the desktop program ends here and passes, so checks that concern only the
  // command line belong above this line.
  if (!PERSPLOT_GUI_BUILT) return;
  // The desktop program answers without a display.
  const CommandResult gui = RunShell(
      "env -u DISPLAY -u WAYLAND_DISPLAY " +
          ShellQuote((prefix / "bin" / "persplot").string()) + " --version",
      dir_);
  EXPECT_EQ(gui.status, 0) << gui.err;
  EXPECT_EQ(gui.out, "persplot " PERSPLOT_VERSION "\n");
  const std::string entry =
      ReadBytes(prefix / "share/applications/persplot.desktop");
  // The newlines on both sides make this match a whole line: "TryExec=persplot" or "Exec=persplot
  // --flag" would not do.
  EXPECT_NE(entry.find("\nExec=persplot\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=persplot\n"), std::string::npos) << entry;
  EXPECT_EQ(ReadBytes(prefix / "share/icons/hicolor/scalable/apps/persplot.svg"),
            SourceFile("desktop/persplot.svg"));
}

}  // namespace
}  // namespace persplot::testing
