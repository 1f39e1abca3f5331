/*
 * Checks how the window's upper y edge follows from the other three edges and the client area's
 * size. SetY2 reads the edges as text, stores the numbers in the TDraw3D and returns the new edge
 * as text with two decimals. The rule is y1 + (x2 - x1) * height / width: -4 + 6.5 * 250 / 500
 * gives -0.75.
 */
#include "app/intake/y_range.h"

#include <gtest/gtest.h>

#include "graph3d/draw3d.h"
#include "graph3d/fault.h"

namespace persplot {
namespace {

struct Y2Case {
  const char* x1;
  const char* x2;
  const char* y1;
  int width;
  int height;
  const char* y2;
};

TEST(SetY2, KeepsTheClientAreasProportions) {
  const Y2Case cases[] = {
      {"-3.5", "3", "-4", 500, 500, "2.50"},
      {"-1", "1", "-10", 500, 500, "-8.00"},
      {"-3.5", "3", "-4", 500, 250, "-0.75"},
      {"0", "1", "0", 500, 500, "1.00"},
      {"1", "0", "0", 500, 500, "-1.00"},    // mirrored window
      {"0", "1000", "0", 500, 500, "1000.00"},  // wider than four characters
      {"0", "0.001", "0", 500, 500, "0.00"},
  };
  for (const Y2Case& c : cases) {
    SCOPED_TRACE(c.y2);
    EditFields fields;
    fields.EditX1 = c.x1;
    fields.EditX2 = c.x2;
    fields.EditY1 = c.y1;
    // Not a number, so the case also shows that the old y2 plays no part.
    fields.EditY2 = "ignored";
    graph3d::TDraw3D draw;
    EXPECT_EQ(SetY2(draw, fields, c.width, c.height), c.y2);
  }
}

TEST(SetY2, WritesTheWindowAtFullPrecision) {
  EditFields fields;
  fields.EditX1 = "0.1";
  graph3d::TDraw3D draw;
  SetY2(draw, fields, 500, 500);
  EXPECT_EQ(draw.WinX1, 0.1);  // not the 40-bit value of a plot
  // The 3 and -4 are the fields' defaults.
  EXPECT_EQ(draw.WinY2, -4.0 + (3.0 - 0.1));
}

TEST(SetY2, FormatsRightAlignedInFourCharacters) {
  EXPECT_EQ(FormatY2(0.5), "0.50");
  // Five characters: four is a minimum width, and longer text is not cut.
  EXPECT_EQ(FormatY2(-0.75), "-0.75");
  EXPECT_EQ(FormatY2(2.0), "2.00");
}

TEST(SetY2, FaultsBeyondTheDoubleRange) {
  EditFields fields;
  graph3d::TDraw3D draw;
  // Each edge fits a double, but their difference, 2e308, does not.
  fields.EditX2 = "1e308";
  fields.EditX1 = "-1e308";
  EXPECT_THROW(SetY2(draw, fields, 500, 500), graph3d::FloatingPointFault);
  // Reset, so that only y1 can cause the second fault.
  fields = EditFields{};
  fields.EditY1 = "1e400";
  EXPECT_THROW(SetY2(draw, fields, 500, 500), graph3d::FloatingPointFault);
}

}  // namespace
}  // namespace persplot
