/*
 * Checks how the text of the plot's input fields becomes numbers, and how a fault of the plot is
 * traced back to the field that caused it. Readings of single fields are compared with what
 * ReadParameters stores when it reads the whole form, so the two cannot drift apart unnoticed. The
 * tests of causes change the fixture's fields, run the plot to see whether it faults, and ask
 * ClassicFaultCause about the same fields.
 */
#include "app/intake/field_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/intake/fault_cause.h"
#include "app/intake/read_parameters.h"
#include "graph3d/draw3d.h"
#include "tests/support/faults.h"
#include "tests/support/plot_fixture.h"

namespace persplot::testing {
namespace {

// Reading one field alone gives what the plot's reading of all fields gives,
// field by field: the table's order and ways of reading are the plot's.
TEST(FieldReading, EachFieldAloneReadsAsTheWholeIntakeReadsIt) {
  // The texts include a decimal comma, a trailing blank and an empty field, where a reading has to
  // settle on some number and not just parse a clean one.
  for (const char* text : {"0.1", "1,5", "30.9", "-2.7", "-3.5 ", "", "7e2"}) {
    SCOPED_TRACE(text);
    EditFields fields;
    std::vector<const FieldRow*> numeric;
    for (const FieldRow& row : kFieldTable) {
      // Rows that hold no number, such as a formula, are skipped. The same text goes into each
      // numeric field, and the rows are kept in table order for the comparison below.
      if (!row.Numeric()) continue;
      fields.*row.member = text;
      numeric.push_back(&row);
    }
    graph3d::TDraw3D draw;
    const PlotInputs inputs = ReadParameters(fields, draw);
    // The order has to follow the numeric rows of kFieldTable, because the two lists are matched
    // by position. A new numeric field needs its value added here at the same place.
    const std::vector<double> expected = {
        draw.WinX1, draw.WinX2, draw.WinY1, draw.WinY2,
        static_cast<double>(inputs.SegmX), static_cast<double>(inputs.SegmY),
        inputs.domain.DomainX1, inputs.domain.DomainX2,
        inputs.domain.DomainY1, inputs.domain.DomainY2,
        draw.ViewAlpha, draw.ViewBeta, draw.LightAlpha, draw.LightBeta,
        draw.ViewDistance};
    // Asserted, not just expected, because the loop below indexes both lists by one counter.
    ASSERT_EQ(expected.size(), numeric.size());
    for (std::size_t i = 0; i < numeric.size(); ++i) {
      // Two ways to the same number: from the text with the row's way of reading, and from the
      // form with the member alone, where ReadField has to find the way of reading itself.
      EXPECT_EQ(ReadFieldValue(text, numeric[i]->reading), expected[i])
          << numeric[i]->objectName;
      EXPECT_EQ(ReadField(fields, numeric[i]->member), expected[i])
          << numeric[i]->objectName;
    }
  }
}

// The way of reading sets the range: 1e39 overflows as kReal48 but is an ordinary number as kFull.
// The count 3e9 is above the largest 32-bit integer, 2147483647, and is an invalid operation, not
// an overflow.
TEST(FieldReading, FaultsAsTheIntakeDoes) {
  graph3d::test::ExpectFault(graph3d::FaultKind::kOverflow, [] {
    ReadFieldValue("1e39", FieldReading::kReal48);
  });
  graph3d::test::ExpectFault(graph3d::FaultKind::kInvalidOperation, [] {
    ReadFieldValue("3e9", FieldReading::kSegmentCount);
  });
  EXPECT_EQ(ReadFieldValue("1e39", FieldReading::kFull), 1e39);
}

// Only the form of the text is judged, so 1e999 is plain although no double can hold it. A leading
// blank is allowed, a trailing one is not.
TEST(FieldReading, PlainNumbers) {
  for (const char* text : {"7", "-3.5", " 20", "+1", "1e3", "2.", ".5", "1e999"}) {
    EXPECT_TRUE(IsPlainNumber(text)) << text;
  }
  // Hexadecimal, inf and nan are refused here although the C library's strtod would read them.
  for (const char* text : {"7,5", "3.5x", "", " ", "-", "-3.5 ", "abc", "1e",
                           "0x10", "inf", "nan"}) {
    EXPECT_FALSE(IsPlainNumber(text)) << text;
  }
}

// Every row is checked against a real plot: a named cause always comes with
// a fault of the plot, and no cause is named for a fault of the formula.
class FaultCauseTest : public PlotTest {};

// The field that is changed and the field that is named are kept apart, because they can differ:
// with equal limits the second of the pair is named, so changing EditY1 to 2.25 names EditY2.
TEST_F(FaultCauseTest, NamesTheFieldThatMakesThePlotFault) {
  struct Case {
    std::string EditFields::*field;
    const char* text;
    std::optional<FaultCauseKind> kind;
    std::string EditFields::*named;
  };
  using F = EditFields;
  // The text "abc" counts as zero and gives the same cause as "0". A segment count of 0.5 leaves
  // no whole segment, so it is treated like 0.
  const Case cases[] = {
      {&F::EditX2, "1e39", FaultCauseKind::kTooLarge, &F::EditX2},
      {&F::EditBoundY1, "-1e39", FaultCauseKind::kTooLarge, &F::EditBoundY1},
      {&F::EditD, "1e999", FaultCauseKind::kTooLarge, &F::EditD},
      {&F::EditSegmY, "3e9", FaultCauseKind::kCountOutOfRange, &F::EditSegmY},
      {&F::EditX2, "-3.5", FaultCauseKind::kEqualLimits, &F::EditX2},
      {&F::EditY1, "2.25", FaultCauseKind::kEqualLimits, &F::EditY2},
      {&F::EditAlfa, "0", FaultCauseKind::kZeroViewAlpha, &F::EditAlfa},
      {&F::EditAlfa, "-0", FaultCauseKind::kZeroViewAlpha, &F::EditAlfa},
      {&F::EditAlfa, "abc", FaultCauseKind::kZeroViewAlpha, &F::EditAlfa},
      {&F::EditBeta, "0", FaultCauseKind::kZeroViewBeta, &F::EditBeta},
      {&F::EditSegmX, "0.5", FaultCauseKind::kNoSegments, &F::EditSegmX},
      {&F::EditSegmY, "0", FaultCauseKind::kNoSegments, &F::EditSegmY},
      // Faults that no single field makes certain.
      {&F::EditRov, "exp(1000)", std::nullopt, nullptr},
      {&F::EditRov, "10^(400*x)", std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Back to the defaults before each case, so that the one changed field is the only reason for
    // a fault.
    fields = EditFields{};
    fields.*c.field = c.text;
    EXPECT_NE(PlotFault(), "no fault");
    const std::optional<FaultCause> cause = ClassicFaultCause(fields);
    // Asserted because the lines below read both optionals; when neither holds a value, the case
    // is finished.
    ASSERT_EQ(cause.has_value(), c.kind.has_value());
    if (!cause) continue;
    EXPECT_EQ(cause->kind, *c.kind);
    EXPECT_TRUE(cause->field == c.named);
  }
}

// Three fields are zero at once and the view's alpha is named. Setting EditX1 to 3, the value
// EditX2 already has, adds a cause that is met earlier, so the answer changes to the equal limits.
TEST_F(FaultCauseTest, TheFirstCauseTheWalkMeetsIsNamed) {
  fields.EditBeta = "0";
  fields.EditSegmX = "0";
  fields.EditAlfa = "0";
  ASSERT_TRUE(ClassicFaultCause(fields).has_value());
  EXPECT_EQ(ClassicFaultCause(fields)->kind, FaultCauseKind::kZeroViewAlpha);
  fields.EditX1 = "3";
  const std::optional<FaultCause> cause = ClassicFaultCause(fields);
  ASSERT_TRUE(cause.has_value());
  EXPECT_EQ(cause->kind, FaultCauseKind::kEqualLimits);
  EXPECT_TRUE(cause->field == &EditFields::EditX2);
  EXPECT_TRUE(cause->pairedField == &EditFields::EditX1);
  EXPECT_EQ(cause->value, 3.0);
}

// These values lie close to a fault without causing one: 0.01 is small but not zero, and 360 is a
// full turn. None may be given a cause, or a working plot would be blamed.
TEST_F(FaultCauseTest, PlotsWithoutFaultHaveNoCause) {
  for (const char* alfa : {"20", "360", "0.01", "-30"}) {
    fields.EditAlfa = alfa;
    EXPECT_EQ(PlotFault(), "no fault") << alfa;
    EXPECT_FALSE(ClassicFaultCause(fields).has_value()) << alfa;
  }
}

}  // namespace
}  // namespace persplot::testing
