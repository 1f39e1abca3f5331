// Constant shading of one grid cell.
#pragma once

#include "app/picture/colours.h"
#include "graph3d/types.h"

namespace graph3d {
class TDraw3D;
}

namespace persplot {

// The colour of a cell through the surface points c1 (x, y), c2 (x + step,
// y) and c3 (x + step, y + step): the base colour of the side the eye sees,
// scaled by the magnitude of the light cosine, or black where the light
// falls on the other side. Its normal is (c3 - c2) x (c1 - c2).
graph3d::RgbColor ShadeFace(graph3d::Point3 c1, graph3d::Point3 c2,
                            graph3d::Point3 c3, graph3d::Point3 eye,
                            graph3d::Point3 light);

// The same rule with the base colours given: frontBase where the eye sees
// the side the normal points to, backBase where it sees the other.
graph3d::RgbColor ShadeFaceIn(graph3d::Point3 c1, graph3d::Point3 c2,
                              graph3d::Point3 c3, graph3d::Point3 eye,
                              graph3d::Point3 light, graph3d::RgbColor frontBase,
                              graph3d::RgbColor backBase);

// The colour of the plot state's cell Corner1..Corner4 seen from Eye and
// lit from LightPos.
graph3d::RgbColor ShadeCell(const graph3d::TDraw3D& draw);

}  // namespace persplot
