// Filling convex polygons given in pixel units.
#pragma once

#include <cstdint>

#include "graph3d/types.h"

namespace graph3d {

class FrameBuffer;

// Fills every pixel whose centre lies inside the convex polygon, the
// vertices in either winding. A centre on the polygon's top or left edge
// counts as inside, one on its bottom or right edge does not, so polygons
// that share an edge cover each pixel along it exactly once. Vertices are
// expected within the buffer (0 <= u <= width, 0 <= v <= height); pixels
// outside it are never written. At most eight vertices.
void FillConvexPolygon(FrameBuffer& image, const PicturePoint* vertices,
                       int count, RgbColor colour);

}  // namespace graph3d
