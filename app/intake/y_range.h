// The y-range correction: keeps the picture's window in the proportions of
// the view window's client area.
#pragma once

#include <cstdint>
#include <string>

#include "app/intake/edit_fields.h"

namespace graph3d {
class TDraw3D;
}

namespace persplot {

// Reads EditX1, EditX2, EditY1 into WinX1, WinX2, WinY1 (full precision),
// sets WinY2 = WinY1 + h * (WinX2 - WinX1) / w for the client area w x h and
// returns the new text of EditY2: two decimals, right-aligned in at least
// four characters. A value beyond the double range is the overflow fault;
// then the caller keeps EditY2 as it was.
std::string SetY2(graph3d::TDraw3D& draw, const EditFields& fields,
                  std::int32_t clientWidth, std::int32_t clientHeight);

// `value` in fixed-point notation with two decimals, at least four
// characters wide.
std::string FormatY2(double value);

}  // namespace persplot
