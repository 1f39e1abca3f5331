// Placement of the eye, the projection plane and the light.
#pragma once

#include "graph3d/types.h"

namespace graph3d {

class TDraw3D;

// The eye at horizontal angle ViewAlpha, elevation ViewBeta (degrees) and
// distance ViewDistance from the origin: writes Eye, PlaneNormal and
// PlaneBasis. An angle of 0 (either one) is the division fault.
void SetupCamera(TDraw3D& draw);

// The point light at the given angles (degrees) and distance.
void SetupLight(Point3& light, double alpha, double beta, double distance);

}  // namespace graph3d
