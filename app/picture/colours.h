// The plot's colours, the same in the classic and the modern picture.
#pragma once

#include "graph3d/types.h"

namespace persplot {

inline constexpr graph3d::RgbColor kBackgroundColor{255, 255, 230};
inline constexpr graph3d::RgbColor kFrontColor{143, 235, 255};
inline constexpr graph3d::RgbColor kBackColor{255, 188, 112};
inline constexpr graph3d::RgbColor kEdgeColor{0, 0, 0};

}  // namespace persplot
