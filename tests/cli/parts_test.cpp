// The parts of persplot-cli that the command lines do not reach well: the
// shortest numbers, the option parser, the bar's layout, the safe write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/intake/field_table.h"
#include "app/options/arguments.h"
#include "cli/progress.h"
#include "app/options/render_options.h"
#include "cli/safe_write.h"
#include "cli/scratch_file.h"
#include "cli/shortest_number.h"
#include "tests/support/command_run.h"
#include "tests/support/scratch_folder.h"

namespace persplot::cli {
namespace {

namespace fs = std::filesystem;

TEST(ShortestText, ReadsBackExactlyAndIsShort) {
  struct Case {
    double value;
    const char* text;
  };
  // The sum 0.1 + 0.2 is a different double from 0.3 and needs 17 digits to say so. Minus zero
  // keeps its sign, and the last two rows are the smallest positive double and the largest finite
  // one.
  const Case cases[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-0.0, "-0"},
      {0.0, "0"},
      {1e20, "1e+20"},
      {479001600, "479001600"},
      {-0.3283399944955952, "-0.3283399944955952"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortestText(c.value), c.text);

  // The fixed seed gives the same numbers in each run, so a failure can be repeated. Random bits,
  // unlike a uniform range, spread the values over all exponents, tiny and huge, and both signs.
  std::mt19937_64 random(12);
  for (int i = 0; i < 10000; ++i) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // Infinities and NaNs have all 11 exponent bits set, which is one pattern in 2048, so about 5
    // of the 10000 are skipped.
    if (!std::isfinite(value)) continue;
    const std::string text = ShortestText(value);
    double back = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    // The bytes are compared because == would take -0 for 0.
    ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
  }
}

TEST(Arguments, ValuesAreVerbatimAndFlagsTakeNone) {
  std::string formula;
  std::string output;
  bool help = false;
  bool edges = false;
  Arguments parser;
  parser.AddValue("--formula", &formula);
  parser.AddValue("-o", &output);
  parser.AddFlag("--help", &help);
  parser.AddFlag("--edges", &edges);
  std::string error;
  // "--formula" takes the next word even though it looks like an option, and "-o" takes the lone
  // "-". "x" belongs to no option, and after "--" even "--edges" is positional, so neither flag is
  // set.
  ASSERT_TRUE(parser.Parse({"--formula", "--help", "-o", "-", "x", "--",
                            "--edges"},
                           error))
      << error;
  EXPECT_EQ(formula, "--help");
  EXPECT_EQ(output, "-");
  EXPECT_FALSE(help);
  EXPECT_FALSE(edges);
  EXPECT_EQ(parser.Positional(), (std::vector<std::string>{"x", "--edges"}));
  // Given is asked by the address of the variable that was registered, not by the option's name.
  EXPECT_TRUE(parser.Given(&formula));
  EXPECT_FALSE(parser.Given(&edges));

  // In order: a flag given a value, an option lacking its value, an unknown long name and an
  // unknown short one. The first entry spells out its type because the type of the list is deduced
  // from it.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--edges=1"}, {"--formula"}, {"--colour"},
        {"-x"}}) {
    Arguments again;
    again.AddValue("--formula", &formula);
    again.AddFlag("--edges", &edges);
    EXPECT_FALSE(again.Parse(bad, error)) << bad.front();
    // The error must name the option without its value: "--edges=1" is cut at the "=" to
    // "--edges". With no "=", find returns npos and the whole word is kept.
    EXPECT_NE(error.find(bad.front().substr(0, bad.front().find('='))),
              std::string::npos)
        << error;
  }
}

// Each option of the table lands where its row says, under either of its
// names, and counts as given under its long name; no name is used twice.
TEST(RenderOptionTable, EachOptionReachesItsOwnPlace) {
  // Shared by all rows and both kinds of name, so an alias that equals another row's long name is
  // caught too.
  std::set<std::string> names;
  for (const RenderOption& option : RenderOptionTable()) {
    for (const char* name : {option.name, option.alias}) {
      if (name == nullptr) continue;
      SCOPED_TRACE(name);
      EXPECT_TRUE(names.insert(name).second) << "named twice";
      // The value contains the name, so each option gets a different text and one that lands in
      // another's place shows up.
      const std::string value = std::string("v") + name;
      std::vector<std::string> args{name};
      if (option.Kind() != OptionKind::kFlag) args.push_back(value);
      RenderTexts texts;
      std::string error;
      ASSERT_TRUE(ParseRenderArguments(args, texts, error)) << error;
      // Even when the alias was typed, the set holds option.name alone.
      EXPECT_EQ(texts.given, std::set<std::string>{option.name});
      // What the option set, and nothing else: compared with a fresh set
      // of texts given that one value by the row's own target.
      RenderTexts expected;
      // The target is a variant of member pointers, and the lambda is compiled once for each
      // pointer type. The EditFields case must go through expected.fields, as its pointer does not
      // apply to RenderTexts itself. A new pointer type falls into the last branch, which assigns
      // a one-element list.
      std::visit(
          [&](auto member) {
            using Member = decltype(member);
            if constexpr (std::is_same_v<Member, bool RenderTexts::*>) {
              expected.*member = true;
            } else if constexpr (std::is_same_v<Member,
                                                std::string RenderTexts::*>) {
              expected.*member = value;
            } else if constexpr (std::is_same_v<Member,
                                                std::string EditFields::*>) {
              expected.fields.*member = value;
            } else {
              expected.*member = {value};  // a list, given once
            }
          },
          option.target);
      // Every row's target is compared, not just the one set, so an option that also writes into
      // another's place fails here. Both sides start from a default RenderTexts, so untouched
      // members agree.
      for (const RenderOption& other : RenderOptionTable()) {
        std::visit(
            [&](auto member) {
              using Member = decltype(member);
              if constexpr (std::is_same_v<Member, std::string EditFields::*>) {
                EXPECT_EQ(texts.fields.*member, expected.fields.*member)
                    << other.name;
              } else {
                EXPECT_EQ(texts.*member, expected.*member) << other.name;
              }
            },
            other.target);
      }
    }
  }
  // Every field of the panel is an option.
  for (const FieldRow& row : kFieldTable) EXPECT_EQ(names.count(row.option), 1u);
}

TEST(ProgressBarText, FitsTheColumnsAndKeepsItsWidth) {
  for (int columns : {120, 80, 60, 40, 30, 20, 12, 1}) {
    SCOPED_TRACE(columns);
    std::size_t width = 0;
    for (double done : {0.0, 1.0, 450.0, 899.0, 900.0}) {
      // With nothing done there is no rate to estimate from, so -1 is passed for the seconds left.
      const std::string text =
          ProgressBar::Text(1, 1, done, 900, done > 0 ? 3.0 : -1.0, columns);
      // Strictly less: 80 columns allow at most 79 characters, and 1 column allows only an empty
      // text.
      EXPECT_LT(text.size(), static_cast<std::size_t>(std::max(columns, 1)));
      const std::size_t bar = text.find(']');
      // A text without a bar is accepted at any width. Where there is one, its closing bracket
      // must stay in the column where it was first seen for this width.
      if (bar == std::string::npos) continue;
      if (width == 0) width = bar;
      EXPECT_EQ(bar, width) << text;  // the bar does not jump about
    }
  }
  // 450 of 900 cells fill half the bar, and 75 seconds are written as 1:15. A single frame gets no
  // "frame" prefix.
  EXPECT_EQ(ProgressBar::Text(1, 1, 450, 900, 75, 80),
            "[####################....................]  50%  450/900 cells"
            "  1:15 left");
  EXPECT_EQ(ProgressBar::Text(3, 36, 2000, 32400, 3725, 80).substr(0, 11),
            "frame 3/36 ");
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds; once there are hours, the minutes are padded
  // to two digits.
  EXPECT_NE(ProgressBar::Text(3, 36, 2000, 32400, 3725, 80).find("1:02:05 left"),
            std::string::npos);
  EXPECT_NE(ProgressBar::Text(1, 1, 0, 900, -1, 80).find("--:-- left"),
            std::string::npos);
}

class SafeWriteTest : public persplot::testing::ScratchFolderTest {
 protected:
  // Makes a writer that puts out its text first and only then reports success or "refused", so a
  // failing one has already produced part of a file. The captures are copies because the writer
  // outlives this call.
  static StreamWriter Writes(std::string text, bool succeeds = true) {
    return [text, succeeds](std::FILE* file, std::string& error) {
      std::fputs(text.c_str(), file);
      if (!succeeds) error = "refused";
      return succeeds;
    };
  }
  // Counts the direct entries of the folder, with a subfolder or a link as one each, so a
  // temporary file left behind raises the number.
  int FileCount() const {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) {
      ++count;
    }
    return count;
  }

  ScratchFile scratch_;
};

TEST_F(SafeWriteTest, AFailedWriteKeepsTheOldFileAndLeavesNothing) {
  const fs::path target = dir_ / "picture.png";
  std::ofstream(target) << "old";
  std::string error;
  EXPECT_FALSE(WriteSafely(target, scratch_, Writes("half", false), error));
  EXPECT_EQ(error, "refused");
  EXPECT_EQ(testing::ReadBytes(target), "old");
  // Only the old picture remains; the "half" that was written has left no file beside it.
  EXPECT_EQ(FileCount(), 1);
  EXPECT_TRUE(scratch_.Path().empty());
}

TEST_F(SafeWriteTest, ANewFileReplacesTheOldOneWithItsPermissions) {
  const fs::path target = dir_ / "picture.png";
  std::ofstream(target) << "old";
  // Mode 0640 differs from the 0644 a new file commonly gets, so the check below shows that the
  // mode was carried over from the old file.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write |
                              fs::perms::group_read);
  std::string error;
  ASSERT_TRUE(WriteSafely(target, scratch_, Writes("new"), error)) << error;
  EXPECT_EQ(testing::ReadBytes(target), "new");
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write |
                fs::perms::group_read);
  EXPECT_EQ(FileCount(), 1);

  // A file that did not exist gets the usual mode of a new file.
  const mode_t mask = umask(022);
  ASSERT_TRUE(WriteSafely(dir_ / "fresh.png", scratch_, Writes("x"), error));
  umask(mask);
  // A new file starts from 0666, and the mask 022 takes away writing for group and others, which
  // leaves 0644. Setting the mask above makes this hold whatever mask the tests were started with.
  EXPECT_EQ(fs::status(dir_ / "fresh.png").permissions(),
            fs::perms::owner_read | fs::perms::owner_write |
                fs::perms::group_read | fs::perms::others_read);
}

TEST_F(SafeWriteTest, ALinkIsFollowedAndStaysALink) {
  fs::create_directories(dir_ / "pictures");
  std::ofstream(dir_ / "pictures" / "real.png") << "old";
  // The relative target is resolved from the folder that holds the link, not from the current one.
  fs::create_symlink("pictures/real.png", dir_ / "link.png");
  std::string error;
  ASSERT_TRUE(WriteSafely(dir_ / "link.png", scratch_, Writes("new"), error))
      << error;
  // Renaming a finished file onto the link's own path would put a plain file in its place; the new
  // bytes must arrive at the link's target instead.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
  EXPECT_EQ(testing::ReadBytes(dir_ / "pictures" / "real.png"), "new");
  EXPECT_EQ(FileCount(), 2);  // the link and the folder
}

TEST_F(SafeWriteTest, ADeviceIsWrittenDirectly) {
  std::string error;
  EXPECT_TRUE(CheckWritable("/dev/null", error)) << error;
  EXPECT_TRUE(WriteSafely("/dev/null", scratch_, Writes("x"), error)) << error;
  // Replacing the path by a new file, as is done for a picture, would turn the device into a
  // regular file.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(SafeWriteTest, CheckWritableNamesWhatIsWrong) {
  struct Case {
    fs::path path;
    const char* says;
  };
  std::ofstream(dir_ / "file") << "x";
  // A parent folder that does not exist, a parent that is a plain file, and a target that is
  // itself a folder. Each error must hold the full path as well as the reason.
  const Case cases[] = {
      {dir_ / "missing" / "p.png", "No such file or directory"},
      {dir_ / "file" / "p.png", "is not a directory"},
      {dir_, "it is a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(CheckWritable(c.path, error)) << c.path;
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  // Both a name not yet taken in an existing folder and an existing plain file are accepted.
  EXPECT_TRUE(CheckWritable(dir_ / "new.png", error)) << error;
  EXPECT_TRUE(CheckWritable(dir_ / "file", error)) << error;
}

}  // namespace
}  // namespace persplot::cli
