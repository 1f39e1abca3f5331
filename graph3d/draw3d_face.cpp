#include "graph3d/draw3d_face.h"

#include "graph3d/draw3d.h"
#include "graph3d/fault.h"
#include "graph3d/geometry/projection.h"
#include "graph3d/raster/line.h"
#include "graph3d/raster/triangle.h"

namespace graph3d {

// Every corner is projected before any is measured along the plane, and
// measured before any is mapped to a pixel: with several troublesome
// corners, this order decides which floating-point fault ends the plot.

void DrawEdge(TDraw3D& draw, Point3 p1, Point3 p2, std::uint8_t red,
              std::uint8_t green, std::uint8_t blue) {
  Point3 q1, q2;
  ProjectCentral(draw, p1, q1);
  ProjectCentral(draw, p2, q2);
  double s1, t1, s2, t2;
  PlaneCoords(draw, q1, s1, t1);
  PlaneCoords(draw, q2, s2, t2);
  PixelPoint a, b;
  a.x = MapX(draw, s1);
  a.y = MapY(draw, t1);
  b.x = MapX(draw, s2);
  b.y = MapY(draw, t2);
  DrawLine(draw.Image, a, b, red, green, blue);
}

void DrawFace(TDraw3D& draw, Point3 p1, Point3 p2, Point3 p3, std::uint8_t red,
              std::uint8_t green, std::uint8_t blue) {
  Point3 q1, q2, q3;
  ProjectCentral(draw, p1, q1);
  ProjectCentral(draw, p2, q2);
  ProjectCentral(draw, p3, q3);
  double s1, t1, s2, t2, s3, t3;
  PlaneCoords(draw, q1, s1, t1);
  PlaneCoords(draw, q2, s2, t2);
  PlaneCoords(draw, q3, s3, t3);
  PixelPoint a, b, c;
  a.x = MapX(draw, s1);
  a.y = MapY(draw, t1);
  b.x = MapX(draw, s2);
  b.y = MapY(draw, t2);
  c.x = MapX(draw, s3);
  c.y = MapY(draw, t3);
  FillTriangle(draw.Image, a, b, c, red, green, blue);
}

bool ProjectToPixel(const TDraw3D& draw, Point3 p, PixelPoint& pixel) {
  try {
    Point3 q;
    ProjectCentral(draw, p, q);
    double s, t;
    PlaneCoords(draw, q, s, t);
    pixel.x = MapX(draw, s);
    pixel.y = MapY(draw, t);
    return true;
  } catch (const FloatingPointFault&) {
    return false;
  }
}

}  // namespace graph3d
