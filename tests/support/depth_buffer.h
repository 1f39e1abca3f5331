// An independent reference for the modern painter: a depth buffer over the
// same triangles, each cell in a colour of its own.
#pragma once

#include <cstdint>
#include <string>

#include "app/intake/modern_fields.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot::testing {

inline constexpr graph3d::RgbColor kTestBackground{255, 255, 230};

// The colour that stands for cell (i, j); never the background's.
graph3d::RgbColor CellColour(std::int32_t i, std::int32_t j);

// The camera worked out from the angles anew, each triangle c1 c2 c3 and
// c3 c4 c1 of each defined cell sampled at the pixel centres, the nearest
// kept at each pixel. Every point must lie in front of the eye.
graph3d::FrameBuffer DepthBufferedCells(const graph3d::Surface& surface,
                                        const ModernCamera& camera,
                                        const graph3d::PictureWindow& window,
                                        std::int32_t width, std::int32_t height);

// The painter's picture of the same cells in the same colours.
graph3d::FrameBuffer PaintedCells(const graph3d::Surface& surface,
                                  const ModernCamera& camera,
                                  const graph3d::PictureWindow& window,
                                  std::int32_t width, std::int32_t height);

struct CellComparison {
  int differing = 0;            // pixels
  std::string wholeCellMissed;  // a cell the painter lost on all its pixels
};

// Compares two pictures of cell colours of the same size.
CellComparison CompareCells(const graph3d::FrameBuffer& reference,
                            const graph3d::FrameBuffer& painted);

}  // namespace persplot::testing
