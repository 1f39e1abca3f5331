// A plot state's camera and window set up from given numbers, as a plot
// sets them up from the fields it has read.
#pragma once

#include "graph3d/draw3d.h"
#include "graph3d/geometry/camera.h"
#include "graph3d/geometry/projection.h"

namespace graph3d::test {

inline void SetupCameraAt(TDraw3D& draw, double alpha, double beta,
                          double distance) {
  draw.ViewAlpha = alpha;
  draw.ViewBeta = beta;
  draw.ViewDistance = distance;
  SetupCamera(draw);
}

inline void SetWindowTo(TDraw3D& draw, double x1, double x2, double y1,
                        double y2) {
  draw.WinX1 = x1;
  draw.WinX2 = x2;
  draw.WinY1 = y1;
  draw.WinY2 = y2;
  SetWindow(draw);
}

}  // namespace graph3d::test
