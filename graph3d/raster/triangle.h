// Triangle fill through a marker-colour outline.
#pragma once

#include <cstdint>

#include "graph3d/types.h"

namespace graph3d {

class FrameBuffer;

// Reserved for outlines while a triangle is filled; never left in the buffer.
inline constexpr RgbColor kMarkerColor{254, 254, 254};

// Fills the triangle p1 p2 p3, its DrawLine edges included; a triangle with
// a vertex outside the buffer is not drawn at all.
void FillTriangle(FrameBuffer& image, PixelPoint p1, PixelPoint p2,
                  PixelPoint p3, std::uint8_t red, std::uint8_t green,
                  std::uint8_t blue);

}  // namespace graph3d
