// Drawing world geometry: project, map to pixels, draw.
#pragma once

#include <cstdint>

#include "graph3d/types.h"

namespace graph3d {

class TDraw3D;

// The projected segment p1 p2 as a line.
void DrawEdge(TDraw3D& draw, Point3 p1, Point3 p2, std::uint8_t red,
              std::uint8_t green, std::uint8_t blue);

// The projected triangle p1 p2 p3, filled.
void DrawFace(TDraw3D& draw, Point3 p1, Point3 p2, Point3 p3,
              std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace graph3d
