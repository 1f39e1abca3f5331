/*
 * Derives the window's upper y limit from its other limits and the client area, checking each
 * arithmetic step.
 */
#include "app/intake/y_range.h"

#include <cstdio>

#include "app/intake/number_text.h"
#include "graph3d/draw3d.h"
#include "graph3d/fault.h"

namespace persplot {

using graph3d::CheckedDivide;
using graph3d::CheckResult;

std::string FormatY2(double value) {
  // The first call only measures the length; the second writes, its extra character being the
  // terminating null.
  const int length = std::snprintf(nullptr, 0, "%4.2f", value);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, "%4.2f", value);
  return text;
}

std::string SetY2(graph3d::TDraw3D& draw, const EditFields& fields,
                  std::int32_t clientWidth, std::int32_t clientHeight) {
  draw.WinX1 = TextToNumber(fields.EditX1);
  draw.WinX2 = TextToNumber(fields.EditX2);
  draw.WinY1 = TextToNumber(fields.EditY1);
  const double h = clientHeight;
  const double w = clientWidth;
  const double extent = CheckResult(draw.WinX2 - draw.WinX1);
  // With x from -4 to 4, WinY1 -3 and an 800 x 600 area, 600 * 8 / 800 = 6, so WinY2 is 3 and the
  // text "3.00".
  const double scaled = CheckedDivide(CheckResult(h * extent), w);
  draw.WinY2 = CheckResult(draw.WinY1 + scaled);
  return FormatY2(draw.WinY2);
}

}  // namespace persplot
