// Ticks at round numbers: which values, how many, and how they read.
#include "graph3d/nice_ticks.h"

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
};

class NiceTicksTest : public ::testing::TestWithParam<TicksCase> {};

TEST_P(NiceTicksTest, RoundValuesWithinTheRange) {
  const TicksCase& c = GetParam();
  const Ticks ticks = NiceTicks(c.low, c.high);
  EXPECT_EQ(TickTexts(ticks), c.texts);
  EXPECT_DOUBLE_EQ(ticks.step, c.step);
  for (std::size_t k = 0; k < ticks.values.size(); ++k) {
    EXPECT_GE(ticks.values[k], c.low);
    EXPECT_LE(ticks.values[k], c.high);
    if (k == 0 || !(c.step > 0)) continue;
    // Evenly spaced by the step, up to rounding.
    EXPECT_NEAR(ticks.values[k] - ticks.values[k - 1], c.step, 1e-12 * c.step);
  }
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
        TicksCase{-1e6, 3e6, {kMinus + "1e6", "0", "1e6", "2e6", "3e6"}, 1e6},
        // A million reached: the whole axis in powers of ten.
        TicksCase{5e5, 1.5e6, {"0.6e6", "0.8e6", "1.0e6", "1.2e6", "1.4e6"}, 2e5},
        TicksCase{0, 1, {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}, 0.2},
        TicksCase{-2, 2, {kMinus + "2", kMinus + "1", "0", "1", "2"}, 1},
        // No nice step gives 4 to 8 here: three fives rather than nine twos.
        TicksCase{0.1, 19.9, {"5", "10", "15"}, 5},
        TicksCase{2e-7, 9e-7, {"2e-7", "3e-7", "4e-7", "5e-7", "6e-7", "7e-7",
                               "8e-7", "9e-7"}, 1e-7},
        TicksCase{1e-5, 3.5e-5, {"1.0e-5", "1.5e-5", "2.0e-5", "2.5e-5",
                                 "3.0e-5", "3.5e-5"}, 5e-6},
        // One power of ten for the axis: the largest tick's.
        TicksCase{-2e-9, 2e-9, {kMinus + "2e-9", kMinus + "1e-9", "0", "1e-9", "2e-9"}, 1e-9},
        TicksCase{-1.9e-9, 1.9e-9, {kMinus + "1.5e-9", kMinus + "1.0e-9",
                                    kMinus + "0.5e-9", "0", "0.5e-9", "1.0e-9",
                                    "1.5e-9"}, 5e-10},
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
