/*
 * Fixes how decimal text turns into a double. TextToNumber gives well-formed text its value, falls
 * back on the digits read from malformed text, and throws FloatingPointFault when either result
 * exceeds the double range, while too small a number quietly becomes zero. ParseWellFormedNumber
 * returns nullopt for malformed text instead of falling back.
 */
#include "app/intake/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graph3d/fault.h"

namespace persplot {
namespace {

struct NumberCase {
  const char* text;
  double value;
};

TEST(TextToNumber, ReadsWellFormedNumbers) {
  const NumberCase cases[] = {
      {"0", 0.0},          {"30", 30.0},        {"-3.5", -3.5},
      {"+2", 2.0},         {"  7", 7.0},        {"5.", 5.0},
      {".5", 0.5},         {"-.5", -0.5},       {"1e3", 1000.0},
      {"1.5E-3", 0.0015},  {"2e+2", 200.0},     {"0.1", 0.1},
      {"-0", -0.0},        {"1e-310", 1e-310},  {"007", 7.0},
  };
  for (const NumberCase& c : cases) {
    // The comparison is exact, with no tolerance, but -0.0 equals 0.0, so the case "-0" would pass
    // with either sign.
    EXPECT_EQ(TextToNumber(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(TextToNumber, MalformedTextYieldsTheDigitsReadBeforeTheFault) {
  const NumberCase cases[] = {
      {"1,5", 1.0},      // comma instead of the point
      {"-3.5 ", 35.0},   // trailing blank: no sign, no point applied
      {"", 0.0},         {"   ", 0.0},   {"+", 0.0},
      {".", 0.0},        {"-.", 0.0},    {"-", 0.0},
      {"1.5e3x", 15.0},  // exponent digits are not part of the number
      {"1e5x", 1.0},     {"1e", 1.0},    {"2e+", 2.0},
      {"12-3", 12.0},    {"\t5", 0.0},   // only the blank counts as a space
      {"1 2", 1.0},      {"+-3", 0.0},   {"0x10", 0.0},
      {"inf", 0.0},      {"nan", 0.0},   {"1..2", 1.0},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(TextToNumber(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(TextToNumber, BeyondTheDoubleRangeIsTheOverflowFault) {
  EXPECT_THROW(TextToNumber("1e400"), graph3d::FloatingPointFault);
  EXPECT_THROW(TextToNumber("-1e309"), graph3d::FloatingPointFault);
  EXPECT_EQ(TextToNumber("2e308x"), 2.0);  // malformed: only its digits count
  // 400 nines are about 1e400, past the largest double of about 1.8e308. With the x appended the
  // text is malformed, yet its digits alone still overflow, so the fallback faults as well.
  const std::string manyDigits(400, '9');
  EXPECT_THROW(TextToNumber(manyDigits), graph3d::FloatingPointFault);
  EXPECT_THROW(TextToNumber(manyDigits + "x"), graph3d::FloatingPointFault);
}

TEST(TextToNumber, TooSmallBecomesZeroSilently) {
  EXPECT_EQ(TextToNumber("1e-400"), 0.0);
  // -0.0 compares equal to 0.0, so only the sign bit can show that the minus survives the
  // underflow.
  EXPECT_TRUE(std::signbit(TextToNumber("-1e-400")));
  EXPECT_EQ(TextToNumber("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(ParseWellFormedNumber, RejectsWhatTextToNumberWouldReadByDigits) {
  EXPECT_EQ(ParseWellFormedNumber("-2.5e1"), -25.0);
  EXPECT_EQ(ParseWellFormedNumber("1,5"), std::nullopt);
  EXPECT_EQ(ParseWellFormedNumber(""), std::nullopt);
  EXPECT_EQ(ParseWellFormedNumber("3 "), std::nullopt);
}

}  // namespace
}  // namespace persplot
