// The plot's colours, the same in the classic and the modern picture.
#pragma once

#include "graph3d/types.h"

namespace persplot {

inline constexpr graph3d::RgbColor kBackgroundColor{255, 255, 230};
inline constexpr graph3d::RgbColor kFrontColor{143, 235, 255};
inline constexpr graph3d::RgbColor kBackColor{255, 188, 112};
inline constexpr graph3d::RgbColor kEdgeColor{0, 0, 0};
// Contour lines: dark gray, apart from the black of edges and mesh lines;
// light gray on the palettes' dark colours.
inline constexpr graph3d::RgbColor kContourColor{40, 40, 40};
inline constexpr graph3d::RgbColor kLightContourColor{225, 225, 225};

}  // namespace persplot
