// Constant shading of one grid cell.
#pragma once

#include "graph3d/types.h"

namespace graph3d {
class TDraw3D;
}

namespace persplot {

inline constexpr graph3d::RgbColor kBackgroundColor{255, 255, 230};
inline constexpr graph3d::RgbColor kFrontColor{143, 235, 255};
inline constexpr graph3d::RgbColor kBackColor{255, 188, 112};
inline constexpr graph3d::RgbColor kEdgeColor{0, 0, 0};

// The colour of the cell Corner1..Corner4: the base colour of the side the
// eye sees, scaled by the magnitude of the light cosine, or black where the
// light falls on the other side.
graph3d::RgbColor ShadeCell(const graph3d::TDraw3D& draw);

}  // namespace persplot
