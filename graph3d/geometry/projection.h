// Central projection onto the plane and the mapping of plane coordinates to
// pixels.
#pragma once

#include <cstdint>

#include "graph3d/types.h"

namespace graph3d {

class TDraw3D;

// Stretches the window X1..X2 by Y1..Y2 (plane coordinates) over the whole
// image: writes ScaleX, ScaleY, OffsetX, OffsetY. X1 = X2 or Y1 = Y2 is the
// division fault.
void SetWindow(TDraw3D& draw, double x1, double x2, double y1, double y2);

// q = where the line from draw.Eye through p meets the projection plane.
void ProjectCentral(const TDraw3D& draw, Point3 p, Point3& q);

// The coordinates (s, t) of p along the plane's two axes.
void PlaneCoords(const TDraw3D& draw, Point3 p, double& s, double& t);

// Pixel column of s / row of t: the exact value of the mapping rounded to
// the nearest integer, halves to even; outside the int32 range is the
// invalid-operation fault.
std::int32_t MapX(const TDraw3D& draw, double s);
std::int32_t MapY(const TDraw3D& draw, double t);

}  // namespace graph3d
