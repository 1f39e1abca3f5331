// Central projection onto the plane and the mapping of plane coordinates to
// pixels.
#pragma once

#include <cstdint>

#include "graph3d/types.h"

namespace graph3d {

class TDraw3D;

// Stretches the view window WinX1..WinX2 by WinY1..WinY2 (plane
// coordinates) over the whole image: writes ScaleX, ScaleY, OffsetX,
// OffsetY. WinX1 = WinX2 or WinY1 = WinY2 is the division fault.
void SetWindow(TDraw3D& draw);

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
