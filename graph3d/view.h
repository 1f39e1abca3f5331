// The modern view: a camera for every angle and the mapping of its picture
// window onto a W x H picture.
//
// The eye stands at distance D from the origin in the direction
// n = Sph(alpha, beta, 1) and looks at the origin. The picture's axes are
// e1 = (-sin a, cos a, 0) (to the right) and e2 = (-sin b cos a,
// -sin b sin a, cos b) (up); (e1, e2, n) is a right-handed orthonormal
// frame for every alpha and beta. A point p is seen at the plane
// coordinates s = D * cx / w, t = D * cy / w, where cx = e1.(p - eye),
// cy = e2.(p - eye) and w = -n.(p - eye) is its depth in front of the eye.
#pragma once

#include <cmath>
#include <cstdint>

#include "graph3d/types.h"

namespace graph3d {

// The picture window in plane coordinates: s from X1 (left edge) to X2
// (right edge), t from Y1 (bottom edge) to Y2 (top edge).
struct PictureWindow {
  double X1 = 0.0;
  double X2 = 0.0;
  double Y1 = 0.0;
  double Y2 = 0.0;
};

// A point in the eye's frame: across (cx), up (cy) and its depth w in front
// of the eye.
struct CameraPoint {
  double cx = 0.0;
  double cy = 0.0;
  double w = 0.0;
};

// A half-space a * cx + b * cy + c * w + d >= 0 of the eye's frame.
struct ClipPlane {
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
  double d = 0.0;
  double Distance(CameraPoint p) const {
    return a * p.cx + b * p.cy + c * p.w + d;
  }
};

class View {
 public:
  // alpha, beta in degrees (any alpha; beta within -90 ... 90), distance > 0,
  // a window of nonzero width and height, a picture of at least 1 x 1.
  View(double alpha, double beta, double distance, PictureWindow window,
       std::int32_t width, std::int32_t height);

  Point3 Eye() const { return eye_; }
  Point3 Right() const { return e1_; }
  Point3 Up() const { return e2_; }
  Point3 Normal() const { return n_; }  // from the origin toward the eye
  double Distance() const { return distance_; }
  const PictureWindow& Window() const { return window_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

  CameraPoint ToCamera(Point3 p) const {
    const double dx = p.x - eye_.x;
    const double dy = p.y - eye_.y;
    const double dz = p.z - eye_.z;
    return {e1_.x * dx + e1_.y * dy + e1_.z * dz,
            e2_.x * dx + e2_.y * dy + e2_.z * dz,
            -(n_.x * dx + n_.y * dy + n_.z * dz)};
  }

  // Points nearer than this to the eye's plane are clipped away.
  double NearDepth() const { return nearDepth_; }

  // The plane coordinates (s, t) of a point with w >= NearDepth(). cx / w
  // first: for a point inside the window it is bounded by the window over
  // D, where D * cx could overflow.
  void PlaneCoordinates(CameraPoint p, double& s, double& t) const {
    s = distance_ * (p.cx / p.w);
    t = distance_ * (p.cy / p.w);
  }

  // Where a point with w >= NearDepth() lands in the picture. Far outside
  // the window the result may be huge or infinite; clip first to use it.
  PicturePoint ToPicture(CameraPoint p) const {
    double s, t;
    PlaneCoordinates(p, s, t);
    return {(s - window_.X1) * scaleU_, (window_.Y2 - t) * scaleV_};
  }

  // The five half-spaces whose intersection is what the picture shows: in
  // front of the near plane, and inside the window's four edges. Their
  // coefficients are scaled so that none exceeds 1 in magnitude.
  static constexpr int kClipPlanes = 5;
  const ClipPlane* ClipPlanes() const { return clipPlanes_; }

 private:
  Point3 e1_;
  Point3 e2_;
  Point3 n_;
  Point3 eye_;
  double distance_;
  double nearDepth_;
  PictureWindow window_;
  std::int32_t width_;
  std::int32_t height_;
  double scaleU_;  // pixels per unit of s
  double scaleV_;  // pixels per unit of t
  ClipPlane clipPlanes_[kClipPlanes];
};

// The rectangle of the picture plane (s across, t up) that the points
// added to it cover; a point at or behind the near plane, or whose plane
// coordinates are not finite, adds nothing.
struct PlaneExtent {
  double left = HUGE_VAL;
  double right = -HUGE_VAL;
  double bottom = HUGE_VAL;
  double top = -HUGE_VAL;

  void Add(const View& view, Point3 point);
  bool Empty() const { return !(left <= right); }
};

}  // namespace graph3d
