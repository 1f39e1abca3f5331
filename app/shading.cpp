/*
 * Gives a grid cell one flat colour from the angles that its normal makes with the directions to
 * the eye and to the light. The eye's side chooses the base colour, and the light's cosine scales
 * it. ShadeCell feeds ShadeFace from the corners, eye and light stored in the TDraw3D, so these
 * must be set first.
 */
#include "app/shading.h"

#include <cmath>
#include <cstdint>

#include "graph3d/draw3d.h"
#include "graph3d/geometry/vector.h"

namespace persplot {
namespace {

// Truncated toward zero; |cosine| may exceed 1 in the last bit only, so the
// product stays below 256.
std::uint8_t Scale(std::uint8_t component, double factor) {
  return static_cast<std::uint8_t>(factor * component);
}

}  // namespace

graph3d::RgbColor ShadeFace(graph3d::Point3 c1, graph3d::Point3 c2,
                            graph3d::Point3 c3, graph3d::Point3 eye,
                            graph3d::Point3 light) {
  using graph3d::Point3;
  Point3 u;
  Point3 v;
  Point3 normal;
  graph3d::VecSub(c2, c3, u);  // c3 - c2
  graph3d::VecSub(c2, c1, v);  // c1 - c2
  graph3d::VecCross(u, v, normal);

  Point3 toEye;
  graph3d::VecSub(c2, eye, toEye);
  const bool front = graph3d::VecCosAngle(toEye, normal) > 0.0;

  Point3 toLight;
  graph3d::VecSub(c2, light, toLight);
  const double lightCosine = graph3d::VecCosAngle(toLight, normal);

  // Eye and light must be on the same side of the face. A cosine of exactly 0 is unlit from either
  // side.
  const bool lit = front ? lightCosine > 0.0 : lightCosine < 0.0;
  if (!lit) return kEdgeColor;
  const graph3d::RgbColor base = front ? kFrontColor : kBackColor;
  // On the front, a cosine of 0.5 turns (143, 235, 255) into (71, 117, 127).
  const double factor = std::fabs(lightCosine);
  return {Scale(base.red, factor), Scale(base.green, factor),
          Scale(base.blue, factor)};
}

graph3d::RgbColor ShadeCell(const graph3d::TDraw3D& draw) {
  return ShadeFace(draw.Corner1, draw.Corner2, draw.Corner3, draw.Eye,
                   draw.LightPos);
}

}  // namespace persplot
