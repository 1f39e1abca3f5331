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

// The pixel where DrawFace and DrawEdge put the point p, or false (nothing
// thrown) when finding it raises a floating-point fault: drawing through p
// would then raise one, and which one also depends on the other corners.
bool ProjectToPixel(const TDraw3D& draw, Point3 p, PixelPoint& pixel);

}  // namespace graph3d
