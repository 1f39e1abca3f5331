// Placement of the eye, the projection plane and the light.
#pragma once

#include "graph3d/types.h"

namespace graph3d {

class TDraw3D;

// Eye at horizontal angle alpha, elevation beta (degrees), distance from
// the origin `distance`; writes `eye`, draw.PlaneNormal and draw.PlaneBasis.
// alpha = 0 or beta = 0 is the division fault.
void SetupCamera(TDraw3D& draw, Point3& eye, double alpha, double beta,
                 double distance);

// The point light at the given angles (degrees) and distance.
void SetupLight(Point3& light, double alpha, double beta, double distance);

}  // namespace graph3d
