// persplot-cli run as scripts run it, one command line per row: the exit
// status, what stdout and stderr hold, and what the target file holds
// afterwards. Every row starts in a fresh directory whose target file holds
// old bytes, so that a row shows whether they survive.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/picture_file.h"

namespace persplot::testing {
namespace {

namespace fs = std::filesystem;

// Not a picture in any format, so a target that was rewritten, cut short or emptied no longer
// equals it. FreshRowDirectory puts the text in place, and ExpectTarget compares against it for
// After::kUntouched.
constexpr const char* kOldBytes = "old picture\n";
// Red, green, blue, in the order of the decoded pixel bytes: ExpectTarget picks the channel with i
// % 3.
constexpr std::uint8_t kBackgroundRgb[3] = {255, 255, 230};
constexpr std::uint8_t kWhiteRgb[3] = {255, 255, 255};

// What stdout or stderr must hold.
struct Text {
  // The kind decides how ExpectText reads parts: kExactly compares only the first part, kHas looks
  // for each part anywhere in the stream and in any order, and kDefaultPicture ignores the parts
  // and decodes the stream as a picture.
  enum Kind { kExactly, kHas, kDefaultPicture } kind = kExactly;
  std::vector<std::string> parts;  // the text, or the pieces it must hold
};
// Puts exactly one part in the list, which ExpectText relies on when it takes parts.front().
Text Exactly(std::string text) { return {Text::kExactly, {std::move(text)}}; }
Text Has(std::vector<std::string> parts) { return {Text::kHas, std::move(parts)}; }
const Text kEmpty = Exactly("");
const Text kDefaultPicture = {Text::kDefaultPicture, {}};
// Has to stay above kBlankInSinX. Constants of one file are initialised from top to bottom, and
// kBlankInSinX calls BadExpressionAt, which reads this string at that moment.
const std::string kBadExpression =
    "Chybny vyraz — bad expression: the formula breaks a rule of the "
    "language\n";
// The classic refusal and the line that says where the formula breaks
// the rule.
std::string BadExpressionAt(const std::string& place) {
  // The place carries the column, the quoted rest of the formula and the reason, so a row spells
  // out only what is particular to its formula; both line ends are added here and the result can
  // go straight into Exactly.
  return kBadExpression + "Bad expression at column " + place + "\n";
}
// Columns count from 1: in "sin x" the letters take columns 1 to 3 and the blank is column 4. The
// quoted text runs from the blank to the end of the formula.
const std::string kBlankInSinX =
    BadExpressionAt("4 (“ x”): a blank is not part of the language");

// What the target holds afterwards.
enum class After {
  // Also right for rows that print to stdout or to a device: their target must be left alone just
  // as after a refused command.
  kUntouched,     // the old bytes
  kDefault,       // the default plot, in the format its name asks for
  kBackground,    // a whole picture of nothing but the classic background
  kModernBackground,  // the same in the modern picture's, white by default
  // Kept apart from kModernBackground although both are checked as plain white: here the white
  // means that the run stopped before the clearing, there that the clearing was done in white.
  kWhite,         // a whole picture as it is made, before it is cleared
  kSameAsOptions, // the picture `render OPTIONS` writes
};

// An aggregate filled by position, so the order of the members is part of each table below. The
// last three have defaults, and a row that leaves keep.png untouched can stop after err. A row
// that writes another name must give target too, or the new file counts as a leftover.
struct Row {
  // Shell text; {cli} is the program, {dir} the row's directory.
  std::string command;
  // In the tables 0 is success, 1 a message of the formula and 2 an arithmetic fault. The larger
  // ones follow sysexits.h: 64 usage, 66 unreadable input, 71 a system resource, 73 a file that
  // cannot be created and 74 an output error.
  int status;
  Text out;
  Text err;
  After after = After::kUntouched;
  std::string target = "keep.png";  // in {dir}, holding kOldBytes at first
  std::string sameAsOptions = "";   // for kSameAsOptions
};

// Serves the commands and the expected texts alike, so a message that names a path can be written
// with {dir} and still be compared exactly.
std::string Substitute(std::string text, const std::string& dir) {
  for (const auto& [key, value] :
       {std::pair<std::string, std::string>{"{cli}", PERSPLOT_CLI},
        {"{dir}", dir}}) {
    // The search goes on behind the inserted value, not at its start, so a value that itself held
    // the key could not make the loop run for ever.
    for (std::size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size())) {
      text.replace(at, key.size(), value);
    }
  }
  return text;
}

// Callers compare only the rgb bytes, so this one stored PNG is the reference for PPM output as
// well.
RgbPicture DefaultPicture() {
  return ReadPng(std::string(PERSPLOT_TEST_DATA) + "/default.png");
}

class CommandTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folders.
    // The capture folder lies beside the row's directory, not in it, so that what is stored there
    // does not show up in ExpectNoLeftovers.
    base_ = fs::temp_directory_path() /
            ("persplot-command-table-" + std::to_string(getpid()));
    fs::create_directories(base_ / "capture");
  }
  void TearDown() override {
    std::error_code ignored;
    // The owner's rights come back first because ReadOnlyDirectoryKeepsTheOldFile takes the write
    // permission from this directory, and an ordinary user could not then delete what is in it.
    // Tests that never made a row directory get an error here, which is ignored.
    fs::permissions(base_ / "row", fs::perms::owner_all, ignored);
    fs::remove_all(base_, ignored);
  }

  // A fresh directory for a row, its target holding the old bytes.
  fs::path FreshRowDirectory(const std::string& target) {
    const fs::path dir = base_ / "row";
    // All rows use the same path, so the directory of the row before is removed whole; otherwise
    // its target or a stray file would be blamed on this row.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the row's command starts.
    std::ofstream(dir / target, std::ios::binary) << kOldBytes;
    return dir;
  }

  CommandResult RunRow(const Row& row, const fs::path& dir) {
    return RunShell(Substitute(row.command, dir.string()), base_ / "capture");
  }

  // The argument stream is only a label for the failure message. The texts go through Substitute
  // with the same directory as the command did.
  void ExpectText(const std::string& actual, const Text& expected,
                  const fs::path& dir, const char* stream) {
    switch (expected.kind) {
      case Text::kExactly:
        EXPECT_EQ(actual, Substitute(expected.parts.front(), dir.string()))
            << stream;
        break;
      case Text::kHas:
        for (const std::string& part : expected.parts) {
          EXPECT_NE(actual.find(Substitute(part, dir.string())),
                    std::string::npos)
              << stream << " lacks \"" << part << "\": " << actual;
        }
        break;
      case Text::kDefaultPicture: {
        // ReadPicture takes a path, so the captured bytes go to a file first. The name has no
        // extension, and the same branch serves PNG and PPM output.
        const fs::path copy = base_ / "capture" / "picture";
        std::ofstream(copy, std::ios::binary) << actual;
        EXPECT_TRUE(ReadPicture(copy.string()).rgb == DefaultPicture().rgb)
            << stream << " is not the default picture";
        break;
      }
    }
  }

  void ExpectTarget(const Row& row, const fs::path& dir) {
    const fs::path target = dir / row.target;
    switch (row.after) {
      case After::kUntouched: {
        const std::string bytes = ReadBytes(target);
        // Compared inside EXPECT_TRUE so that a failure reports the number of bytes instead of
        // printing a binary picture.
        EXPECT_TRUE(bytes == kOldBytes)
            << "the old bytes are gone; " << bytes.size() << " bytes now";
        break;
      }
      case After::kDefault:
        EXPECT_TRUE(ReadPicture(target.string()).rgb == DefaultPicture().rgb);
        break;
      case After::kBackground:
      case After::kModernBackground:
      case After::kWhite: {
        const std::uint8_t* colour =
            row.after == After::kBackground ? kBackgroundRgb : kWhiteRgb;
        const RgbPicture picture = ReadPicture(target.string());
        // 500 × 500 pixels of three bytes make 750000. The check comes before the loop because an
        // empty picture would otherwise pass as plain. ASSERT leaves only this function; Check
        // still goes on to the leftovers.
        ASSERT_EQ(picture.rgb.size(), 500u * 500u * 3u);
        bool plain = true;
        for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
          // Byte 4, for example, is the green of the second pixel: 4 % 3 = 1, so it is held
          // against colour[1].
          plain = plain && picture.rgb[i] == colour[i % 3];
        }
        // The conversion to int makes the message show 255 and not the character with that code.
        EXPECT_TRUE(plain) << "not all " << int{colour[0]} << ","
                           << int{colour[1]} << "," << int{colour[2]};
        break;
      }
      case After::kSameAsOptions: {
        const fs::path reference = base_ / "capture" / "reference.png";
        // The reference comes from the same program, so this shows that two command lines mean the
        // same picture, not that the picture is right. The options go to the shell unquoted so
        // that several of them split into words; x^2 and 0.25*x get through because a pattern that
        // matches no file name is left as it stands.
        const CommandResult made = RunShell(
            std::string(PERSPLOT_CLI) + " render " + row.sameAsOptions +
                " -o " + ShellQuote(reference.string()),
            base_ / "capture");
        // If the reference run failed there would be nothing to compare with, so its own error
        // text is reported instead.
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_TRUE(ReadPicture(target.string()).rgb ==
                    ReadPicture(reference.string()).rgb);
        break;
      }
    }
  }

  // Nothing but the target and what the row names may be left behind: no
  // temporary file.
  void ExpectNoLeftovers(const fs::path& dir, const Row& row) {
    // A missing target passes here, since only names that are present are looked at; noticing its
    // absence is ExpectTarget's part. Files that a row puts in {dir}/.. are outside this search.
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == row.target) << "left behind: " << name;
    }
  }

  // The checks of a row are made after its command has ended, and they do not stop the loop, so
  // one run reports all the rows that fail. The trace shows the command with its placeholders, as
  // it stands in the table.
  void Check(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.command);
      const fs::path dir = FreshRowDirectory(row.target);
      const CommandResult result = RunRow(row, dir);
      EXPECT_EQ(result.status, row.status) << result.err;
      ExpectText(result.out, row.out, dir, "stdout");
      ExpectText(result.err, row.err, dir, "stderr");
      ExpectTarget(row, dir);
      ExpectNoLeftovers(dir, row);
    }
  }

  fs::path base_;
};

// Takes the wording from the system's own C library, so the rows name an errno value and do not
// depend on how a particular system phrases it.
std::string Reason(int error) { return std::strerror(error); }

// The rows cover a format taken from --format, one taken from an ending in capitals, and refusals
// for a full device, a size limit, a missing directory and a directory or plain file in the wrong
// place. A failed write ends with 73 and must leave neither a shortened target nor a temporary
// file.
TEST_F(CommandTableTest, WritesAreCompleteOrLeaveTheOldFile) {
  Check({
      {"{cli} render -o {dir}/keep.png", 0, kEmpty, kEmpty,
       After::kDefault},
      {"{cli} render --format=ppm -o {dir}/keep", 0, kEmpty, kEmpty,
       After::kDefault, "keep"},
      {"{cli} render -o {dir}/KEEP.PPM", 0, kEmpty, kEmpty,
       After::kDefault, "KEEP.PPM"},
      // A file-size limit fails the write whether or not the shell lets
      // SIGXFSZ through.
      {"trap '' XFSZ; ulimit -f 1; {cli} render -o {dir}/keep.png", 73,
       kEmpty,
       Exactly("persplot-cli: cannot write {dir}/keep.png: " + Reason(EFBIG) +
               "\n")},
      {"ulimit -f 1; {cli} render -o {dir}/keep.ppm", 73, kEmpty,
       Has({"cannot write {dir}/keep.ppm", Reason(EFBIG)}), After::kUntouched,
       "keep.ppm"},
      {"{cli} render --format=png -o /dev/full", 73, kEmpty,
       Exactly("persplot-cli: cannot write /dev/full: " + Reason(ENOSPC) +
               "\n")},
      // Checked before drawing: the formula's message never comes.
      {"{cli} render --formula='sin x' --segm-x=2000 --segm-y=2000 "
       "-o {dir}/missing/x.png",
       73, kEmpty,
       Exactly("persplot-cli: cannot write {dir}/missing/x.png: directory "
               "{dir}/missing: " + Reason(ENOENT) + "\n")},
      {"{cli} render --formula='sin x' --format=ppm -o {dir}", 73, kEmpty,
       Exactly("persplot-cli: cannot write {dir}: it is a directory\n")},
      {"{cli} render --formula='sin x' -o {dir}/keep.png/x.png", 73, kEmpty,
       Has({"{dir}/keep.png is not a directory"})},
      // A formula message or a fault still writes the picture as it stands.
      {"{cli} render --formula='sin x' -o {dir}/keep.png", 1, kEmpty,
       Exactly(kBlankInSinX), After::kBackground},
  });
}

// Output that fails on stdout ends with 74, where a named file gives 73. The redirection to
// /dev/full is part of the shell command, so these rows expect empty captured output and look for
// the failure in stderr and the status. Help, version, eval and render are each tried because each
// has its own text to deliver.
TEST_F(CommandTableTest, StandardOutput) {
  Check({
      {"{cli} render -o -", 0, kDefaultPicture, kEmpty},
      {"{cli} render -o - --format=PPM", 0, kDefaultPicture, kEmpty},
      {"{cli} render -o - --format=gif", 64, kEmpty,
       Has({"--format must be png, ppm, svg or pdf"})},
      {"{cli} render -o {dir}/keep.png --format=ppm", 64, kEmpty,
       Has({"contradicts"})},
      {"{cli} render -o {dir}/keep.gif", 64, kEmpty,
       Has({"must end in .png, .ppm, .svg or .pdf"})},
      // A result that cannot be delivered is no success.
      {"{cli} render -o - >/dev/full", 74, kEmpty,
       Exactly("persplot-cli: cannot write standard output: " +
               Reason(ENOSPC) + "\n")},
      {"{cli} eval pi >/dev/full", 74, kEmpty,
       Has({"cannot write standard output", Reason(ENOSPC)})},
      {"{cli} --help >/dev/full", 74, kEmpty, Has({"standard output"})},
      {"{cli} render --help >/dev/full", 74, kEmpty, Has({"standard output"})},
      {"{cli} --version >/dev/full", 74, kEmpty, Has({"standard output"})},
      {"{cli} help formula >/dev/full", 74, kEmpty, Has({"standard output"})},
      {"echo 1 2 | {cli} eval --points=- x >/dev/full", 74, kEmpty,
       Has({"standard output"})},
      {"{cli} --version", 0, Exactly("persplot-cli " PERSPLOT_VERSION "\n"),
       kEmpty},
  });
}

// An option that needs a value takes the next word even if it looks like an option: --formula -h
// draws the formula "-h", whose minus is accepted and whose h fails at column 2. With --help the
// two signs push the failure to column 3. The row with "--" gives -0 because x is 0 when not set
// and the sign of zero is kept.
TEST_F(CommandTableTest, ValuesAreTakenVerbatim) {
  Check({
      {"{cli} render --formula -h -o {dir}/keep.png", 1, kEmpty,
       Exactly(BadExpressionAt("2 (“h”): “h” is not part of the language")),
       After::kBackground},
      {"{cli} render --formula=--help -o {dir}/keep.png", 1, kEmpty,
       Exactly(BadExpressionAt(
           "3 (“help”): “h” is not part of the language")),
       After::kBackground},
      {"{cli} render -o {dir}/keep.png --y1 -4 --x1 -3.5", 0, kEmpty, kEmpty,
       After::kDefault},
      {"{cli} eval --x --help x", 64, kEmpty,
       Has({"--x must be a number in a double's range: --help"})},
      {"{cli} eval --x=-h x", 64, kEmpty,
       Has({"--x must be a number in a double's range: -h"})},
      {"{cli} eval -- -x", 0, Exactly("-0\n"), kEmpty},
      {"{cli} render --edges=yes -o {dir}/keep.png", 64, kEmpty,
       Has({"--edges takes no value"})},
      {"{cli} render --help", 0, Has({"usage:", "--strict", "--frames"}),
       kEmpty},
      {"{cli} eval -h", 0, Has({"usage:", "--points"}), kEmpty},
  });
}

// A warning must name the number the picture is really made with, so these rows compare with a
// render given that number outright: 7,5 against --d=7 and 3.5x against --segm-x=35. A blank after
// a number draws the warning, but one before it does not, which --strict with ' -3.5' confirms.
TEST_F(CommandTableTest, FieldTextsThatAreNotPlainNumbers) {
  Check({
      {"{cli} render --d=7,5 -o {dir}/keep.png", 0, kEmpty,
       Exactly("persplot-cli: warning: --d '7,5' is not a plain number; "
               "read as 7\n"),
       After::kSameAsOptions, "keep.png", "--d=7"},
      {"{cli} render --segm-x=3.5x --x1=-3.5 -o {dir}/keep.png", 0, kEmpty,
       Exactly("persplot-cli: warning: --segm-x '3.5x' is not a plain "
               "number; read as 35\n"),
       After::kSameAsOptions, "keep.png", "--segm-x=35"},
      {"{cli} render '--bound-x2=2 ' -o {dir}/keep.png", 0, kEmpty,
       Has({"--bound-x2 '2 ' is not a plain number; read as 2\n"}),
       After::kDefault},
      {"{cli} render --strict --d=7,5 -o {dir}/keep.png", 64, kEmpty,
       Has({"persplot-cli: --d '7,5' is not a plain number, which --strict "
            "refuses\n",
            "see persplot-cli --help"})},
      {"{cli} render --strict --d=7 --x1=' -3.5' -o {dir}/keep.png", 0, kEmpty,
       kEmpty, After::kDefault},
      // --fix-y2 replaces the y2 text: nothing to warn about.
      {"{cli} render --fix-y2 --y2=junk -o {dir}/keep.png", 0, kEmpty, kEmpty,
       After::kSameAsOptions, "keep.png", "--y2=2.50"},
  });
}

// The colour of the target tells when the fault struck: classic background if the picture had been
// cleared, white if reading the fields already failed. In the --fix-y2 row the x limits differ by
// only 0.001 and the y2 worked out from the fields comes to 1, the same as --y1, so the message
// blames the y limits. The value -1e39 is refused as too large though a double would hold it.
TEST_F(CommandTableTest, AFaultNamesTheFieldThatMakesItCertain) {
  const std::string division = "Floating point division by zero\n";
  Check({
      {"{cli} render --alfa=abc -o {dir}/keep.png", 2, kEmpty,
       Exactly("persplot-cli: warning: --alfa 'abc' is not a plain number; "
               "read as 0\n" + division +
               "persplot-cli: --alfa 'abc' is a horizontal angle of 0, which "
               "the classic view cannot take; 360 shows the same view\n"),
       After::kBackground},
      {"{cli} render --x1=3 --x2=3 -o {dir}/keep.png", 2, kEmpty,
       Exactly(division + "persplot-cli: --x1 and --x2 are both 3: the "
               "picture window needs two different x limits\n"),
       After::kBackground},
      {"{cli} render --fix-y2 --x2=3.001 --y1=1 --x1=3 -o {dir}/keep.png", 2,
       kEmpty,
       Exactly(division + "persplot-cli: --y1 and --y2 (set by --fix-y2) are "
               "both 1: the picture window needs two different y limits\n"),
       After::kBackground},
      {"{cli} render --beta=0 -o {dir}/keep.png", 2, kEmpty,
       Has({division, "--beta '0' is a vertical angle of 0", "0.1"}),
       After::kBackground},
      {"{cli} render --segm-y=0.5 -o {dir}/keep.png", 2, kEmpty,
       Has({division, "--segm-y '0.5' makes 0 segments"}),
       After::kBackground},
      // Faults in reading the fields come before the picture is cleared.
      {"{cli} render --segm-x=3e9 -o {dir}/keep.png", 2, kEmpty,
       Has({"Invalid floating point operation\n",
            "--segm-x '3e9' is no segment count"}),
       After::kWhite},
      {"{cli} render --bound-x1=-1e39 --format=ppm -o {dir}/keep", 2, kEmpty,
       Has({"Floating point overflow\n", "--bound-x1 '-1e39' is too large"}),
       After::kWhite, "keep"},
      // A fault of the formula names no field.
      {"{cli} render --formula='exp(1000)' -o {dir}/keep.png", 2, kEmpty,
       Exactly("Floating point overflow\n"), After::kBackground},
  });
}

// The refusals leave the default target in place, so ExpectNoLeftovers also shows that no frame
// was written before the command was turned down. In the 1e308 row each number fits a double, but
// together they make 2e308, above the largest double of about 1.8e308.
TEST_F(CommandTableTest, TurntableOptions) {
  Check({
      {"{cli} render --frames=3 -o {dir}/keep.png", 64, kEmpty,
       Has({"needs %d"})},
      {"{cli} render --turn=5 -o {dir}/keep.png", 64, kEmpty,
       Has({"--turn needs --frames"})},
      {"{cli} render --frames=0 -o {dir}/f%d.png", 64, kEmpty,
       Has({"--frames must be a whole number"})},
      {"{cli} render --frames=2 --turn=1,5 -o {dir}/f%d.png", 64, kEmpty,
       Has({"--turn must be a number"})},
      {"{cli} render --frames=2 -o {dir}/f%s.png", 64, kEmpty,
       Has({"may hold only %d"})},
      {"{cli} render --frames=2 --turn=1e308 --alfa=1e308 -o {dir}/f%d.png",
       64, kEmpty, Has({"beyond the range"})},
      // One rule for the name whatever the count.
      {"{cli} render --frames=1 -o {dir}/keep.png", 64, kEmpty,
       Has({"needs %d"})},
      {"{cli} render --frames=2 --format=ppm -o - >/dev/null", 64, kEmpty,
       Has({"several frames cannot go to standard output"})},
      {"{cli} render --frames=1 --format=ppm -o - >/dev/null", 0, kEmpty,
       kEmpty},
      // Without --frames a '%' is part of the name.
      {"{cli} render -o {dir}/keep%d.png", 0, kEmpty, kEmpty,
       After::kDefault, "keep%d.png"},
  });
}

// What a render is given but does not use is named in one warning line.
TEST_F(CommandTableTest, OptionsWithoutEffect) {
  // These runs succeed with status 0, and where a picture is compared it equals the one made
  // without the idle option. Rows with an empty stderr are the other side: --zlabel and --palette
  // do count once --colour=height is given. The single frame of keep%d.png is keep0.png, since
  // frames are numbered from 0.
  Check({
      {"{cli} render --modern --palette=gray -o {dir}/keep.png", 0, kEmpty,
       Exactly("persplot-cli: warning: --palette colours only with "
               "--colour=height: it has no effect\n"),
       After::kSameAsOptions, "keep.png", "--modern"},
      {"{cli} render --modern --supersample=2 --format=svg -o - >/dev/null", 0,
       kEmpty,
       Exactly("persplot-cli: warning: --supersample does not apply to SVG "
               "and PDF, which are vectors: it has no effect\n")},
      {"{cli} render --frames=1 --turn=30 -o {dir}/keep%d.png", 0, kEmpty,
       Exactly("persplot-cli: warning: --turn turns nothing with a single "
               "frame: it has no effect\n"),
       After::kDefault, "keep0.png"},
      {"{cli} render --modern --xlabel=east --format=ppm -o - >/dev/null", 0,
       kEmpty,
       Exactly("persplot-cli: warning: --xlabel names an axis only with "
               "--axes: it has no effect\n")},
      {"{cli} render --modern --zlabel=h --format=ppm -o - >/dev/null", 0,
       kEmpty,
       Exactly("persplot-cli: warning: --zlabel names z only with --axes or "
               "--colour=height: it has no effect\n")},
      {"{cli} render --modern --colour=height --zlabel=h --title=t "
       "--format=ppm -o - >/dev/null",
       0, kEmpty, kEmpty},
      {"{cli} render --modern --colour=height --palette=gray "
       "-o {dir}/keep.png",
       0, kEmpty, kEmpty, After::kSameAsOptions, "keep.png",
       "--modern --colour=height --palette=gray"},
      {"{cli} render --modern --contours-base -o {dir}/keep.png", 0, kEmpty,
       Exactly("persplot-cli: warning: --contours-base projects nothing "
               "without --contours: it has no effect\n"),
       After::kSameAsOptions, "keep.png", "--modern"},
      {"{cli} render --modern --formula=x --formula=y --contours=5 --mesh=4 "
       "--format=ppm -o - >/dev/null",
       0, kEmpty,
       Exactly("persplot-cli: warning: --contours draws no lines on several "
               "or parametric surfaces: it has no effect\n"
               "persplot-cli: warning: --mesh draws no lines on several or "
               "parametric surfaces: it has no effect\n")},
  });
}

// The size limit counts the pixels drawn, supersampled ones too; and a
// picture too large for the memory there is ends in one line, never an
// abort.
TEST_F(CommandTableTest, PicturesLargerThanTheMemory) {
  // Held in a variable, not written inside the call to Check, because more rows may be added
  // below. The two refusals here come from arithmetic alone: 16384 × 4 = 65536 and 8192 × 3 =
  // 24576 both exceed 16384, so no memory limit is needed.
  std::vector<Row> rows = {
      {"{cli} render --modern --size=16384x16384 --supersample=4 "
       "-o {dir}/keep.png",
       64, kEmpty, Has({"--size times --supersample must be at most 16384"})},
      {"{cli} render --modern --size=8192x4096 --supersample=3 "
       "-o {dir}/keep.png",
       64, kEmpty, Has({"8192x4096 times 3"})},
  };
#if !PERSPLOT_SANITIZED
  // Left out of sanitized builds, since a sanitizer such as AddressSanitizer reserves far more
  // address space than ulimit -v grants. The limit counts units of 1024 bytes: 300000 of them are
  // 307,200,000 bytes, and 10000 × 10000 pixels at three bytes take 300,000,000, which leaves too
  // little for the program itself.
  rows.push_back({"ulimit -v 300000; {cli} render --size=10000x10000 "
                  "-o {dir}/keep.png",
                  71, kEmpty,
                  Exactly("persplot-cli: Not enough memory for a picture of "
                          "10000 × 10000 pixels\n")});
  // The message gives the size that is drawn, not the one asked for: 4000 × 4 = 16000 on each
  // side, or 768,000,000 bytes at three a pixel.
  rows.push_back({"ulimit -v 300000; {cli} render --modern "
                  "--size=4000x4000 --supersample=4 -o {dir}/keep.png",
                  71, kEmpty,
                  Exactly("persplot-cli: Not enough memory for a picture of "
                          "16000 × 16000 pixels\n")});
  // Here the lattice is what does not fit. 4000 segments have 4001 points along each side, and
  // 4001 × 4001 = 16008001; at eight bytes each that is 128,064,008 bytes against a limit of
  // 102,400,000.
  rows.push_back({"ulimit -v 100000; {cli} render --modern --segm-x=4000 "
                  "--segm-y=4000 -o {dir}/keep.png",
                  71, kEmpty,
                  Exactly("persplot-cli: Not enough memory for the heights of "
                          "16008001 lattice points\n")});
#endif
  Check(rows);
}

// A usage error is the problem in one line and where to read more; a long
// value is cut.
TEST_F(CommandTableTest, UsageErrorsAreShort) {
  // Long enough that a message repeating it whole would break the 300-byte bound below many times
  // over, yet under the 131072 bytes Linux allows for one argument.
  const std::string longValue(100000, '7');
  for (const std::string& command : std::vector<std::string>{"{cli}", "{cli} draw", "{cli} render", "{cli} render --bogus -o x.png",
        "{cli} render --frames=x -o f%d.png", "{cli} eval",
        "{cli} eval --x=" + longValue + "e999 x",
        "{cli} render --size=" + longValue + " -o x.png"}) {
    // Cut so that a failure with the long value does not fill the log with its digits.
    SCOPED_TRACE(command.substr(0, 60));
    // Run without Check, because these commands share a form of message and not an exact text, and
    // there is no target to inspect. The commands that name x.png must be refused before anything
    // is written.
    const CommandResult result =
        RunShell(Substitute(command, base_.string()), base_ / "capture");
    EXPECT_EQ(result.status, 64);
    EXPECT_EQ(result.out, "");
    const std::size_t lines =
        static_cast<std::size_t>(std::count(result.err.begin(),
                                            result.err.end(), '\n'));
    EXPECT_LE(lines, 3u) << result.err;
    EXPECT_LE(result.err.size(), 300u);
    // The leading line break in the expected ending requires the pointer to the help to stand on a
    // line of its own, after the line that states the problem.
    EXPECT_TRUE(result.err.ends_with("\nsee persplot-cli --help\n"))
        << result.err;
  }
}

TEST_F(CommandTableTest, Eval) {
  Check({
      {"{cli} eval 0.1", 0, Exactly("0.1\n"), kEmpty},
      {"{cli} eval --x=0.1 --y=0.2 x+y", 0, Exactly("0.30000000000000004\n"),
       kEmpty},
      {"{cli} eval 10^20", 0, Exactly("1e+20\n"), kEmpty},
      {"{cli} eval --x=1e-320 x", 0, Exactly("1e-320\n"), kEmpty},
      {"{cli} eval --y=-0 y", 0, Exactly("-0\n"), kEmpty},
      // Beyond a double's range is no number, as in the fields.
      {"{cli} eval --x=1e999 x", 64, kEmpty,
       Has({"--x must be a number in a double's range: 1e999"})},
      {"{cli} eval --points={dir}/none x", 66, kEmpty,
       Exactly("persplot-cli: cannot read {dir}/none: " + Reason(ENOENT) +
               "\n")},
      {"{cli} eval --points={dir} x", 66, kEmpty,
       Exactly("persplot-cli: cannot read {dir}: it is a directory\n")},
      {"printf '1e400 1\n2 2\n' | {cli} eval --points=- x+y", 64,
       Exactly("not a point\n4\n"),
       Exactly("persplot-cli: standard input line 1: not a point \"x y\": "
               "1e400 1\n")},
      // gnuplot's data files: blank lines and comments hold no point.
      {"printf '# x y\n\n1 2\n  \t\n  # more\n3 4\n' | "
       "{cli} eval --points=- x+y",
       0, Exactly("3\n7\n"), kEmpty},
      {"printf '1 2\n0.5  -0\nx 1\n' | {cli} eval --echo --points=- x*y", 64,
       Exactly("1 2 2\n0.5 -0 -0\nx 1 not a point\n"),
       Has({"line 3: not a point"})},
      {"{cli} eval --echo x", 64, kEmpty, Has({"--echo needs --points"})},
      {"printf '1 0\n' | {cli} eval --points=- 1/y", 1,
       Exactly("Dělení nulou — division by zero\n"), kEmpty},
      {"{cli} eval --points={dir}/keep.png --x=1 x", 64, kEmpty,
       Has({"--points takes the place of --x and --y"})},
      {"printf '1 2\\n3\\n0 0\\n' | {cli} eval --points=- x+y", 64,
       Exactly("3\nnot a point\n0\n"),
       Exactly("persplot-cli: standard input line 2: not a point \"x y\": "
               "3\n")},
      {"printf '1 2' | {cli} eval --points=- 'sin x'", 1, kEmpty,
       Exactly(kBlankInSinX)},
  });
}

// The last --set of a name wins and capitals do not matter: a=3, then a=4, and B=1 make A*x + b
// equal 4 × 2 + 1 = 9. A parameter without a value is an error, a value without a parameter only a
// warning. The if row shows that the branch not taken cannot fail: x is 0 there, and ln(0) is
// never reported. Column 6 in "sin(x" is the place just after its five characters.
TEST_F(CommandTableTest, TheModernLanguageAndItsParameters) {
  Check({
      {"{cli} eval --modern --x=2 'x ^ 2 + 1e-3'", 0, Exactly("4.001\n"),
       kEmpty},
      {"{cli} eval --modern 'if(x > 0, ln(x), 0)'", 0, Exactly("0\n"), kEmpty},
      {"{cli} eval --modern 'sin(x'", 1, kEmpty,
       Exactly("column 6: ',' or ')' expected\n")},
      {"{cli} eval --modern --x=-1 'sqrt(x)'", 1, kEmpty,
       Exactly("square root of a negative number\n")},
      {"{cli} eval --modern 'exp(1000)'", 2, kEmpty,
       Exactly("floating-point overflow\n")},
      {"printf '4 0\n-1 0\n' | {cli} eval --modern --points=- --set s=2 "
       "'s*sqrt(x)'",
       1, Exactly("4\nsquare root of a negative number\n"), kEmpty},
      // The classic language stays as it was.
      {"{cli} eval 'x ^ 2'", 1, kEmpty,
       Exactly(BadExpressionAt(
           "2 (“ ^ 2”): a blank is not part of the language"))},
      {"{cli} eval --modern --x=2 --set a=3 --set B=1 --set a=4 'A*x + b'", 0,
       Exactly("9\n"), kEmpty},
      {"{cli} eval --modern --set a=3 --set c=5 'a'", 0, Exactly("3\n"),
       Exactly("persplot-cli: warning: --set c: the formula has no parameter "
               "c\n")},
      {"{cli} eval --modern 'a*x + b'", 1, kEmpty,
       Exactly("parameter 'a' has no value\n")},
      {"{cli} eval --set a=1 a", 64, kEmpty, Has({"--set needs --modern"})},
      {"{cli} eval --modern --set x=1 x", 64, kEmpty,
       Has({"'x' is no parameter's name"})},
      {"{cli} eval --modern --set a=1e999 a", 64, kEmpty,
       Has({"--set a=1e999: the value must be a finite number"})},
      {"{cli} eval --modern --set a 1", 64, kEmpty,
       Has({"--set must be NAME=VALUE: a"})},
      {"{cli} render --modern --formula='a*x' -o {dir}/keep.png", 1, kEmpty,
       Exactly("parameter 'a' has no value\n"), After::kModernBackground},
      {"{cli} render --modern --formula='x^2 + a' --set a=0 -o {dir}/keep.png",
       0, kEmpty, kEmpty, After::kSameAsOptions, "keep.png",
       "--modern --formula=x^2"},
      {"{cli} render --modern --formula='2.5e-1 * x' -o {dir}/keep.png", 0,
       kEmpty, kEmpty, After::kSameAsOptions, "keep.png",
       "--modern --formula=0.25*x"},
      {"{cli} render --modern --formula='sin(x' -o {dir}/keep.png", 1, kEmpty,
       Exactly("column 6: ',' or ')' expected\n"), After::kModernBackground},
      // A failed picture is the background its look asks for.
      {"{cli} render --modern --background=classic --formula='sin(x' "
       "-o {dir}/keep.png",
       1, kEmpty, Exactly("column 6: ',' or ')' expected\n"),
       After::kBackground},
      {"{cli} render --formula=a --set a=1 -o {dir}/keep.png", 64, kEmpty,
       Has({"--set and --animate need --modern"})},
      {"{cli} render --modern --animate=a:0:1 -o {dir}/keep.png", 64, kEmpty,
       Has({"--animate needs --frames"})},
      {"{cli} render --modern --frames=2 --animate=a:0 -o {dir}/f%d.png", 64,
       kEmpty, Has({"--animate must be NAME:FROM:TO"})},
  });
}

// The plot files lie beside the row's directory, which may hold only its
// target afterwards.
TEST_F(CommandTableTest, PlotFiles) {
  // A shell prefix that writes the plot file and then, through &&, lets the render follow. The
  // doubled backslashes leave \n for printf to turn into line breaks. With a = 0 the formula x^2 +
  // a draws the same surface as x^2, which the first row compares with.
  const std::string peak =
      "printf 'formula = \"x^2 + a\"\\nmodern = true\\nsegm-x = 12\\n"
      "[set]\\na = 0\\n' > {dir}/../p.toml && ";
  Check({
      {peak + "{cli} render {dir}/../p.toml -o {dir}/keep.png", 0, kEmpty,
       kEmpty, After::kSameAsOptions, "keep.png",
       "--modern --segm-x=12 --formula=x^2"},
      // The command line overrides the file, before or after it.
      {peak + "{cli} render --segm-x=20 {dir}/../p.toml --set a=0 "
              "--formula='x*y + a' -o {dir}/keep.png",
       0, kEmpty, kEmpty, After::kSameAsOptions, "keep.png",
       "--modern --segm-x=20 --formula=x*y"},
      {peak + "{cli} render {dir}/../p.toml --formula='x*y + a + b' "
              "-o {dir}/keep.png",
       1, kEmpty, Exactly("parameter 'b' has no value\n"),
       After::kModernBackground},
      {"printf 'output = \"{dir}/keep.png\"\\n' > {dir}/../o.toml && "
       "{cli} render {dir}/../o.toml",
       0, kEmpty, kEmpty, After::kDefault},
      {"printf 'formula = \"x\"\\ncolr = 1\\n' > {dir}/../p.toml && "
       "{cli} render {dir}/../p.toml -o {dir}/keep.png",
       64, kEmpty, Has({"persplot-cli: {dir}/../p.toml line 2: unknown key 'colr'"})},
      {"printf '\\nmodern = 1\\n' > {dir}/../p.toml && "
       "{cli} render {dir}/../p.toml -o {dir}/keep.png",
       64, kEmpty,
       Has({"{dir}/../p.toml line 2: key 'modern' takes true or false, not a "
            "whole number"})},
      {"printf 'modern = true\\nsegm-y = 0\\n' > {dir}/../p.toml && "
       "{cli} render {dir}/../p.toml -o {dir}/keep.png",
       64, kEmpty,
       Has({"{dir}/../p.toml line 2: key 'segm-y': --segm-y '0' must be"})},
      {"printf 'modern = true\\n[set]\\na = 1\\n' > {dir}/../p.toml && "
       "{cli} render {dir}/../p.toml -o {dir}/keep.png",
       0, kEmpty, Exactly("persplot-cli: warning: --set a: the formula has "
                          "no parameter a\n"),
       After::kSameAsOptions, "keep.png", "--modern"},
      {"{cli} render {dir}/../none.toml -o {dir}/keep.png", 66, kEmpty,
       Exactly("persplot-cli: cannot read the plot file {dir}/../none.toml: " +
               Reason(ENOENT) + "\n")},
      {"{cli} render {dir}/../a.toml {dir}/../b.toml -o {dir}/keep.png", 64, kEmpty,
       Has({"unexpected argument {dir}/../a.toml"})},
  });
}

// The permission case needs a user whom the directory's mode binds: root
// may write anywhere.
TEST_F(CommandTableTest, ReadOnlyDirectoryKeepsTheOldFile) {
  // Stays empty for an ordinary user, so that the command below is then the plain one.
  std::string asUser;
  if (geteuid() == 0) {
    asUser = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    // Tries the harmless --version first: setpriv may be absent, or nobody may have no access to
    // the program's folder. Either would look like a failure of the render, so the test is skipped
    // with the reason.
    const CommandResult probe = RunShell(
        asUser + ShellQuote(PERSPLOT_CLI) + " --version", base_ / "capture");
    if (probe.status != 0) {
      GTEST_SKIP() << "running as root, and setpriv cannot run persplot-cli "
                      "as nobody: "
                   << probe.err;
    }
  }
  const Row row = {asUser + "{cli} render -o {dir}/keep.png", 73, kEmpty,
                   Exactly("persplot-cli: cannot write {dir}/keep.png: "
                           "directory {dir}: " + Reason(EACCES) + "\n")};
  // The steps of Check are written out here because the permissions have to change after the
  // directory is filled and before the command runs.
  const fs::path dir = FreshRowDirectory(row.target);
  // The file itself may be written; only its directory refuses new files.
  fs::permissions(dir / row.target, fs::perms::all);
  // Mode 0555: files in the directory can be listed and opened, but none can be created, renamed
  // or removed. The refusal therefore names the directory and not the file, which anyone could
  // write.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                           fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(base_, fs::perms::all);  // nobody passes through
  const CommandResult result = RunRow(row, dir);
  EXPECT_EQ(result.status, row.status);
  ExpectText(result.out, row.out, dir, "stdout");
  ExpectText(result.err, row.err, dir, "stderr");
  // The old bytes must still be there although the file itself was writable: the program may not
  // fall back to overwriting it in place when it cannot create a new file beside it.
  ExpectTarget(row, dir);
  ExpectNoLeftovers(dir, row);
}

}  // namespace
}  // namespace persplot::testing
