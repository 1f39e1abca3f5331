#include "app/classic/shading.h"

#include "graph3d/draw3d.h"
#include "graph3d/flat_shading.h"
#include "graph3d/light.h"

namespace persplot {

using graph3d::Point3;

// The core's flat-face rule without ambient light is this rule to the bit:
// the base colour scaled by |cos l|, black where the light falls on the
// other side, with the same overflow fault.
graph3d::RgbColor ShadeFaceIn(Point3 c1, Point3 c2, Point3 c3, Point3 eye,
                              Point3 light, graph3d::RgbColor frontBase,
                              graph3d::RgbColor backBase) {
  static_assert(kEdgeColor.red == 0 && kEdgeColor.green == 0 &&
                    kEdgeColor.blue == 0,
                "an unlit face is the edge colour: the rule's black");
  graph3d::Lighting noAmbient;
  noAmbient.ambient = 0.0;
  const Point3 toEye{eye.x - c2.x, eye.y - c2.y, eye.z - c2.z};
  const Point3 toLight{light.x - c2.x, light.y - c2.y, light.z - c2.z};
  return graph3d::ShadeFlatFace(c1, c2, c3, toEye, toLight, frontBase,
                                backBase, noAmbient);
}

graph3d::RgbColor ShadeFace(Point3 c1, Point3 c2, Point3 c3, Point3 eye,
                            Point3 light) {
  return ShadeFaceIn(c1, c2, c3, eye, light, kFrontColor, kBackColor);
}

graph3d::RgbColor ShadeCell(const graph3d::TDraw3D& draw) {
  return ShadeFace(draw.Corner1, draw.Corner2, draw.Corner3, draw.Eye,
                   draw.LightPos);
}

}  // namespace persplot
