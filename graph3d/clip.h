// Cutting polygons and segments of the eye's frame at the planes of what
// the picture shows, in floating point, before anything becomes a pixel.
#pragma once

#include "graph3d/view.h"

namespace graph3d {

// A triangle cut by five planes keeps at most eight corners.
inline constexpr int kMaxClippedCorners = 8;

// Coordinates are at most 1e300 in magnitude, so that the difference of two
// stays finite.

// The part of the convex polygon in[0..count) inside every plane, written
// to out (room for kMaxClippedCorners); returns its corner count, 0 when
// nothing is left. count is at most 3.
int ClipPolygon(const CameraPoint* in, int count, const ClipPlane* planes,
                int planeCount, CameraPoint* out);

// Shortens the segment a-b to its part inside every plane; false when
// nothing is left.
bool ClipSegment(CameraPoint& a, CameraPoint& b, const ClipPlane* planes,
                 int planeCount);

// Shortens the segment a-b of the picture plane to its part within
// 0 <= u <= width, 0 <= v <= height; false when nothing is left or a point
// is not finite.
bool ClipToPicture(PicturePoint& a, PicturePoint& b, double width,
                   double height);

}  // namespace graph3d
