// Ticks at round numbers: which values, how many, and how they read.
#include "graph3d/nice_ticks.h"

#include "graph3d/tick_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace graph3d {
namespace {

const std::string kMinus = "\u2212";

struct TicksCase {
  double low;
  double high;
  std::vector<std::string> texts;  // the labels, which show the values
  double step;
  std::string title = "z";  // the axis's title, with what they are read with
};

class NiceTicksTest : public ::testing::TestWithParam<TicksCase> {};

TEST_P(NiceTicksTest, RoundValuesWithinTheRange) {
  const TicksCase& c = GetParam();
  const Ticks ticks = NiceTicks(c.low, c.high);
  const TickLabels labels = LabelTicks(ticks);
  EXPECT_EQ(labels.texts, c.texts);
  EXPECT_EQ(AxisTitle("z", labels), c.title);
  EXPECT_DOUBLE_EQ(ticks.step, c.step);
  // The texts read with the title give the values back.
  for (std::size_t k = 0; k < ticks.values.size() && c.step > 0; ++k) {
    std::string text = labels.texts[k];
    if (text.rfind(kMinus, 0) == 0) text = "-" + text.substr(kMinus.size());
    const double value =
        std::stod(text) * std::pow(10.0, labels.exponent) + labels.offset;
    EXPECT_NEAR(value, ticks.values[k], 1e-6 * c.step) << text;
  }
  for (std::size_t k = 0; k < ticks.values.size(); ++k) {
    EXPECT_GE(ticks.values[k], c.low);
    EXPECT_LE(ticks.values[k], c.high);
    if (k == 0 || !(c.step > 0)) continue;
    // Evenly spaced by the step, up to rounding (of the values too, where
    // they lie far from 0).
    EXPECT_NEAR(ticks.values[k] - ticks.values[k - 1], c.step,
                1e-12 * c.step + 1e-15 * std::fabs(ticks.values[k]));
  }
}

// A name given for an axis is written with what its numbers need; an empty
// one only where they need something, and then as the axis's letter.
TEST(AxisTitleTest, GivenAndEmptyNames) {
  const TickLabels plain = LabelTicks(NiceTicks(-4, 0));
  const TickLabels millions = LabelTicks(NiceTicks(0, 4e6));
  EXPECT_EQ(AxisTitle("Höhe ζ", "z", plain), "Höhe ζ");
  EXPECT_EQ(AxisTitle("Höhe ζ", "z", millions), "Höhe ζ / 10⁶");
  EXPECT_EQ(AxisTitle("", "z", plain), "");
  EXPECT_EQ(AxisTitle("", "z", millions), "z / 10⁶");
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, NiceTicksTest,
    ::testing::Values(
        // The default surface's heights.
        TicksCase{-4, 0, {kMinus + "4", kMinus + "3", kMinus + "2", kMinus + "1", "0"}, 1},
        TicksCase{-4, -0.0013, {kMinus + "4.0", kMinus + "3.5", kMinus + "3.0",
                                kMinus + "2.5", kMinus + "2.0", kMinus + "1.5",
                                kMinus + "1.0", kMinus + "0.5"}, 0.5},
        TicksCase{0.001, 0.0037, {"0.0010", "0.0015", "0.0020", "0.0025",
                                  "0.0030", "0.0035"}, 0.0005},
        // A million reached: the numbers in a power of ten, written once in
        // the title.
        TicksCase{-1e6, 3e6, {kMinus + "1", "0", "1", "2", "3"}, 1e6,
                  "z / 10⁶"},
        TicksCase{5e5, 1.5e6, {"0.6", "0.8", "1.0", "1.2", "1.4"}, 2e5,
                  "z / 10⁶"},
        TicksCase{0, 1, {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}, 0.2},
        TicksCase{-2, 2, {kMinus + "2", kMinus + "1", "0", "1", "2"}, 1},
        // No nice step gives 4 to 8 here: three fives rather than nine twos.
        TicksCase{0.1, 19.9, {"5", "10", "15"}, 5},
        TicksCase{2e-7, 9e-7, {"2", "3", "4", "5", "6", "7", "8", "9"}, 1e-7,
                  "z / 10⁻⁷"},
        // Zero is 0, whatever the unit.
        TicksCase{0, 5e-7, {"0", "1", "2", "3", "4", "5"}, 1e-7, "z / 10⁻⁷"},
        TicksCase{1e-5, 3.5e-5, {"1.0", "1.5", "2.0", "2.5", "3.0", "3.5"},
                  5e-6, "z / 10⁻⁵"},
        TicksCase{-2e-9, 2e-9, {kMinus + "2", kMinus + "1", "0", "1", "2"},
                  1e-9, "z / 10⁻⁹"},
        TicksCase{-1.9e-9, 1.9e-9, {kMinus + "1.5", kMinus + "1.0",
                                    kMinus + "0.5", "0", "0.5", "1.0", "1.5"},
                  5e-10, "z / 10⁻⁹"},
        // Ticks close together far from 0 are counted from a round value
        // near them.
        TicksCase{999.99999, 1000.00003,
                  {kMinus + "1", "0", "1", "2", "3"}, 1e-5,
                  "(z " + kMinus + " 1000) / 10⁻⁵"},
        TicksCase{-1000.00003, -999.99999,
                  {kMinus + "3", kMinus + "2", kMinus + "1", "0", "1"}, 1e-5,
                  "(z + 1000) / 10⁻⁵"},
        TicksCase{1000000, 1000005, {"0", "1", "2", "3", "4", "5"}, 1,
                  "z " + kMinus + " 1000000"},
        TicksCase{-7.3, -7.3, {kMinus + "7.3"}, 0},
        TicksCase{0, 0, {"0"}, 0},
        TicksCase{123456.789, 123456.789, {"123457"}, 0}));

TEST(NiceTicksTest, FourToEightWhereverAStepAllowsIt) {
  // Ranges of many widths and offsets: never more than 8, and fewer than 4
  // only where neither neighbouring step gives 4 to 8.
  for (double width = 1e-3; width < 1e4; width *= 1.37) {
    for (double offset : {-0.77, 0.0, 0.31, 5.5}) {
      const double low = offset * width;
      const double high = low + width;
      const Ticks ticks = NiceTicks(low, high);
      const auto count = ticks.values.size();
      EXPECT_LE(count, 8u) << low << " ... " << high;
      EXPECT_GE(count, 3u) << low << " ... " << high;
    }
  }
}

TEST(NiceTicksTest, NoneForRangesThatAreNotFinite) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(NiceTicks(0, inf).values.empty());
  EXPECT_TRUE(NiceTicks(nan, 1).values.empty());
  EXPECT_TRUE(NiceTicks(-1.7e308, 1.7e308).values.empty());  // width overflows
  EXPECT_TRUE(NiceTicks(2, 1).values.empty());
}

}  // namespace
}  // namespace graph3d
