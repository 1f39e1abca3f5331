// Turntable frames: each frame is the single render at its own angle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/intake/number_text.h"
#include "app/options/frame_names.h"
#include "cli/turntable.h"
#include "tests/support/command_run.h"
#include "tests/support/picture_file.h"
#include "tests/support/scratch_folder.h"

namespace persplot::cli {
namespace {

namespace fs = std::filesystem;
using testing::ReadPicture;
using testing::RunProgram;

TEST(TurntableAlphaTexts, EachTextReadsBackAsTheFramesAngle) {
  struct Case {
    const char* first;
    double turn;
  };
  const Case cases[] = {{"20", 10.0},   {"20", 0.1},     {"-30", 7.3},
                        {"0.1", 1e-17}, {"1e300", 1e299}, {"2o", 15.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    std::vector<std::string> texts;
    std::string error;
    ASSERT_TRUE(TurntableAlphaTexts(c.first, c.turn, 12, texts, error));
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0], c.first);  // frame 0 is the single render
    const double first = TextToNumber(c.first);
    for (int i = 1; i < 12; ++i) {
      const std::string& text = texts[static_cast<std::size_t>(i)];
      EXPECT_EQ(TextToNumber(text), first + i * c.turn) << text;
      EXPECT_TRUE(ParseWellFormedNumber(text).has_value()) << text;
    }
  }
}

TEST(TurntableAlphaTexts, AnAngleBeyondTheDoubleRangeIsRefused) {
  std::vector<std::string> texts;
  std::string error;
  EXPECT_FALSE(TurntableAlphaTexts("1e308", 1e308, 2, texts, error));
  EXPECT_NE(error.find("frame 1"), std::string::npos) << error;
  // A first angle that itself faults is left to fault in every frame.
  EXPECT_TRUE(TurntableAlphaTexts("1e999", 10, 3, texts, error));
  EXPECT_EQ(texts, std::vector<std::string>(3, "1e999"));
}

TEST(FrameNamePattern, NumbersTheFrames) {
  struct Case {
    const char* pattern;
    int index;
    const char* name;
  };
  const Case cases[] = {
      {"f%03d.png", 7, "f007.png"},  {"f%03d.png", 1234, "f1234.png"},
      {"f%d.png", 12, "f12.png"},    {"f%3d.png", 5, "f  5.png"},
      {"%d", 0, "0"},                {"100%%-%02d.ppm", 3, "100%-03.ppm"},
      {"plain.png", 3, "plain.png"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto pattern = FrameNamePattern::Parse(c.pattern, error);
    ASSERT_TRUE(pattern.has_value()) << c.pattern << ": " << error;
    EXPECT_EQ(pattern->Name(c.index), c.name) << c.pattern;
    EXPECT_EQ(pattern->NumbersFrames(), std::string(c.pattern) != "plain.png");
  }
  for (const char* bad : {"f%s.png", "f%d%d.png", "f%", "f%-3d.png",
                          "f%999999999999d.png", "f%5.png"}) {
    std::string error;
    EXPECT_FALSE(FrameNamePattern::Parse(bad, error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(AnimationValue, FromTheFirstFrameToTheLastExactly) {
  struct Case {
    double from, to;
    int frames;
    std::vector<double> values;
  };
  const Case cases[] = {
      {0.0, 1.0, 5, {0.0, 0.25, 0.5, 0.75, 1.0}},
      {2.0, -1.0, 4, {2.0, 1.0, 0.0, -1.0}},
      {0.1, 0.7, 2, {0.1, 0.7}},
      {3.0, 9.0, 1, {3.0}},
      // No overflow between ends of the double range.
      {-1.7e308, 1.7e308, 3, {-1.7e308, 0.0, 1.7e308}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < c.frames; ++i) {
      EXPECT_EQ(AnimationValue(c.from, c.to, i, c.frames),
                c.values[static_cast<std::size_t>(i)])
          << c.from << " to " << c.to << ", frame " << i;
    }
  }
}

class TurntableTest : public persplot::testing::ScratchFolderTest {
 protected:
};

TEST_F(TurntableTest, FramesAreTheSingleRendersAtTheirAngles) {
  const auto frames =
      RunProgram(PERSPLOT_CLI,
                 {"render", "--frames=4", "--turn=-12.5", "--alfa=35",
                  "--edges", "-o", Path("spin%02d.ppm")},
                 dir_);
  ASSERT_EQ(frames.status, 0) << frames.err;
  EXPECT_EQ(frames.err, "");
  const char* angles[] = {"35", "22.5", "10", "-2.5"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto single = RunProgram(
        PERSPLOT_CLI,
        {"render", std::string("--alfa=") + angles[i], "--edges", "-o",
         Path("single.ppm")},
        dir_);
    ASSERT_EQ(single.status, 0);
    EXPECT_TRUE(ReadPicture(Path("spin0" + std::to_string(i) + ".ppm")).rgb ==
                ReadPicture(Path("single.ppm")).rgb);
  }
}

// The modern frames share one surface; each is still the single modern
// render at its angle, 0 included.
TEST_F(TurntableTest, ModernFramesAreTheSingleModernRenders) {
  const auto frames = RunProgram(
      PERSPLOT_CLI,
      {"render", "--modern", "--frames=3", "--turn=-20", "--alfa=20",
       "--formula=sqrt(1-x^2-y^2)", "--size=200x150", "-o", Path("m%d.ppm")},
      dir_);
  ASSERT_EQ(frames.status, 0) << frames.err;
  const char* angles[] = {"20", "0", "-20"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(angles[i]);
    EXPECT_NE(frames.err.find("frame " + std::to_string(i) +
                              ": 784 of 961 points undefined"),
              std::string::npos)
        << frames.err;
    ASSERT_EQ(RunProgram(PERSPLOT_CLI,
                         {"render", "--modern", std::string("--alfa=") + angles[i],
                          "--formula=sqrt(1-x^2-y^2)", "--size=200x150", "-o",
                          Path("single.ppm")},
                         dir_)
                  .status,
              0);
    EXPECT_TRUE(ReadPicture(Path("m" + std::to_string(i) + ".ppm")).rgb ==
                ReadPicture(Path("single.ppm")).rgb);
  }
}

// --animate: each frame is the single render with the parameter at its
// value; the angle stays unless --turn is given.
TEST_F(TurntableTest, AnimatedFramesAreTheSingleRendersAtTheirValues) {
  const auto frames = RunProgram(
      PERSPLOT_CLI,
      {"render", "--modern", "--frames=3", "--animate=Amp:-1:1",
       "--set=w=2", "--formula=amp * sin(w*x) * cos(y)", "--size=160x120",
       "-o", Path("a%d.ppm")},
      dir_);
  ASSERT_EQ(frames.status, 0) << frames.err;
  EXPECT_EQ(frames.err, "");
  const char* values[] = {"-1", "0", "1"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(values[i]);
    ASSERT_EQ(RunProgram(PERSPLOT_CLI,
                         {"render", "--modern", "--set=w=2",
                          std::string("--set=amp=") + values[i],
                          "--formula=amp * sin(w*x) * cos(y)",
                          "--size=160x120", "-o", Path("single.ppm")},
                         dir_)
                  .status,
              0);
    EXPECT_TRUE(ReadPicture(Path("a" + std::to_string(i) + ".ppm")).rgb ==
                ReadPicture(Path("single.ppm")).rgb);
  }
  EXPECT_FALSE(ReadPicture(Path("a0.ppm")).rgb == ReadPicture(Path("a2.ppm")).rgb);
}

// The classic view cannot look from 0: a turn through it draws 360, the
// same view, and says so once.
TEST_F(TurntableTest, AClassicTurnThroughZeroDrawsItAs360) {
  const auto frames = RunProgram(
      PERSPLOT_CLI,
      {"render", "--frames=4", "--turn=-20", "--alfa=40", "-o",
       Path("f%d.png")},
      dir_);
  EXPECT_EQ(frames.status, 0) << frames.err;
  EXPECT_EQ(frames.err,
            "persplot-cli: frame 2: the horizontal angle 0 is drawn as 360, "
            "the same view (the classic view cannot look from 0)\n");
  ASSERT_EQ(RunProgram(PERSPLOT_CLI,
                       {"render", "--alfa=360", "-o", Path("full.png")}, dir_)
                .status,
            0);
  EXPECT_TRUE(ReadPicture(Path("f2.png")).rgb ==
              ReadPicture(Path("full.png")).rgb);
}

// The modern view takes 0 as it is.
TEST_F(TurntableTest, AModernTurnThroughZeroSaysNothing) {
  const auto frames = RunProgram(
      PERSPLOT_CLI,
      {"render", "--modern", "--frames=3", "--turn=-20", "--alfa=20", "-o",
       Path("m%d.png")},
      dir_);
  EXPECT_EQ(frames.status, 0);
  EXPECT_EQ(frames.err, "");
}

}  // namespace
}  // namespace persplot::cli
