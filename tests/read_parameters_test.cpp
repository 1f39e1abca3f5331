/*
 * Checks how the texts in EditFields become numbers: window, view and light values land in the
 * drawing object, while the domain, segment counts and formula come back in PlotInputs. Each test
 * edits fields_ first and then reads, so one fixture serves valid, malformed and out-of-range
 * texts alike. The comparisons are exact, because the rounding of the conversion is itself under
 * test.
 */
#include "app/intake/read_parameters.h"

#include <gtest/gtest.h>

#include <string>

#include "graph3d/draw3d.h"
#include "graph3d/fault.h"
#include "tests/support/faults.h"

namespace persplot {
namespace {

class ReadParametersTest : public ::testing::Test {
 protected:
  // The domain is copied out so that a test can drop the result and still look at it. When
  // ReadParameters throws, the copy is skipped and domain_ keeps its earlier value.
  PlotInputs Read() {
    const PlotInputs inputs = ReadParameters(fields_, draw_);
    domain_ = inputs.domain;
    return inputs;
  }
  std::string FaultOf() {
    return graph3d::test::FaultText([this] { Read(); });
  }

  EditFields fields_;
  graph3d::TDraw3D draw_;
  DomainLimits domain_;
};

TEST_F(ReadParametersTest, InitialTextsGiveTheDefaultPlot) {
  // A value other than the expected 1000 shows that reading overwrites the light distance.
  draw_.LightDistance = 5.0;
  const PlotInputs inputs = Read();
  EXPECT_EQ(draw_.WinX1, -3.5);
  EXPECT_EQ(draw_.WinX2, 3.0);
  EXPECT_EQ(draw_.WinY1, -4.0);
  EXPECT_EQ(draw_.WinY2, 2.25);
  EXPECT_EQ(inputs.SegmX, 30);
  EXPECT_EQ(inputs.SegmY, 30);
  EXPECT_EQ(domain_.DomainX1, -2.0);
  EXPECT_EQ(domain_.DomainX2, 2.0);
  EXPECT_EQ(domain_.DomainY1, -2.0);
  EXPECT_EQ(domain_.DomainY2, 2.0);
  EXPECT_EQ(draw_.ViewAlpha, 20.0);
  EXPECT_EQ(draw_.ViewBeta, 30.0);
  EXPECT_EQ(draw_.ViewDistance, 7.0);
  EXPECT_EQ(draw_.LightAlpha, 60.0);
  EXPECT_EQ(draw_.LightBeta, 30.0);
  EXPECT_EQ(draw_.LightDistance, 1000.0);
  EXPECT_EQ(inputs.formula, "-4*exp(-x^2-y^2)");
}

TEST_F(ReadParametersTest, WindowAndDomainPassThe40BitFormatAnglesDoNot) {
  fields_.EditX1 = "0.1";
  fields_.EditBoundY2 = "0.1";
  fields_.EditAlfa = "0.1";
  fields_.EditD = "0.1";
  Read();
  // 0.1 is 1.6 * 2^-4, so its 40-bit unit is 2^-43, about 1.1e-13, and the nearest multiple lies
  // 2.3e-14 above it.
  EXPECT_EQ(draw_.WinX1, 0.10000000000002274);
  EXPECT_EQ(domain_.DomainY2, 0.10000000000002274);
  EXPECT_EQ(draw_.ViewAlpha, 0.1);
  EXPECT_EQ(draw_.ViewDistance, 0.1);
}

TEST_F(ReadParametersTest, SegmentCountsTruncateTowardZero) {
  fields_.EditSegmX = "30.9";
  fields_.EditSegmY = "-2.7";
  const PlotInputs inputs = Read();
  EXPECT_EQ(inputs.SegmX, 30);
  EXPECT_EQ(inputs.SegmY, -2);
}

TEST_F(ReadParametersTest, MalformedFieldsAreReadByTheirDigits) {
  // The trailing blank costs "-3.5 " both its sign and its point, giving 35, whereas "1,5" keeps
  // only the 1.
  fields_.EditBoundX1 = "1,5";
  fields_.EditBoundX2 = "-3.5 ";
  fields_.EditBoundY1 = "";
  fields_.EditSegmX = "0.5";
  const PlotInputs inputs = Read();
  EXPECT_EQ(domain_.DomainX1, 1.0);
  EXPECT_EQ(domain_.DomainX2, 35.0);
  EXPECT_EQ(domain_.DomainY1, 0.0);
  EXPECT_EQ(inputs.SegmX, 0);
}

TEST_F(ReadParametersTest, OutOfRangeValuesFault) {
  struct Case {
    std::string EditFields::*field;
    const char* text;
    const char* fault;
  };
  // 1.7014118346046923e38 is 2^127, the first magnitude the 40-bit format cannot hold. A segment
  // count can fail in two ways: 1e300 overflows, while 2^31 fits the format but not a signed
  // 32-bit integer.
  const Case cases[] = {
      {&EditFields::EditX1, "1.7014118346046923e38", "Floating point overflow"},
      {&EditFields::EditBoundY2, "-1e39", "Floating point overflow"},
      {&EditFields::EditSegmY, "1e300", "Floating point overflow"},
      {&EditFields::EditSegmX, "2147483648", "Invalid floating point operation"},
      {&EditFields::EditSegmY, "-3e9", "Invalid floating point operation"},
      {&EditFields::EditAlfa, "1e309", "Floating point overflow"},
      {&EditFields::EditD, "-1e400", "Floating point overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Start from the initial texts again, or the bad text of the previous case could raise the
    // fault instead.
    fields_ = EditFields{};
    fields_.*c.field = c.text;
    EXPECT_EQ(FaultOf(), c.fault);
  }
  // Large but representable: angles are not limited to 2^127.
  fields_ = EditFields{};
  fields_.EditAlfa = "1e300";
  EXPECT_EQ(FaultOf(), "no fault");
  EXPECT_EQ(draw_.ViewAlpha, 1e300);
}

}  // namespace
}  // namespace persplot
