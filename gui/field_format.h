// Numbers written back into the control panel's fields (after a turn with
// the mouse, a zoom or a fit): short texts that the panel reads back as the
// number shown, so that Start afterwards draws the same view.
#pragma once

#include <string>

namespace persplot::gui {

// At most six decimals, without trailing zeros ("20", "19.5", "6.363636");
// a magnitude below 0.001 or of 1e15 and more in exponent form ("2.5e-05").
std::string FormatFieldNumber(double value);

}  // namespace persplot::gui
