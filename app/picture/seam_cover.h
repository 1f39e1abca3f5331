// Polygons for a renderer that smooths each polygon's border on its own
// (a PDF viewer, a browser showing an SVG): there an edge that two
// polygons share lets what lies behind show through as a faint seam,
// which moving each polygon's edges out a little hides.
#pragma once

#include <vector>

#include "graph3d/types.h"

namespace persplot {

// The convex polygon's corners with each edge moved out by a third of a
// pixel (less at sharp corners, so that a sliver grows no spike), in
// `covered`.
void CoverSeams(const graph3d::PicturePoint* corners, int count,
                std::vector<graph3d::PicturePoint>& covered);

}  // namespace persplot
