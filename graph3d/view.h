// The modern view: a camera for every angle, central or orthographic, in
// box space, and the mapping of its picture plane onto a W x H picture.
//
// A data point p is first taken into box space, b = box.ToBox(p) (see
// box_space.h), where the target is the origin. The eye stands at distance
// D from it in the direction n = Sph(alpha, beta, 1) and looks at it. The
// picture's axes are e1 = (-sin a, cos a, 0) (to the right) and
// e2 = (-sin b cos a, -sin b sin a, cos b) (up); (e1, e2, n) is a
// right-handed orthonormal frame for every alpha and beta. With
// cx = e1.(b - eye), cy = e2.(b - eye) and the depth w = -n.(b - eye), a
// point is seen at the plane coordinates s = D * cx / w, t = D * cy / w in
// central projection, and at s = cx, t = cy in orthographic projection
// (the eye infinitely far along n; the two agree on the plane through the
// target).
#pragma once

#include <cmath>
#include <cstdint>

#include "graph3d/box_space.h"
#include "graph3d/types.h"

namespace graph3d {

enum class Projection { kCentral, kOrthographic };

// The eye's distance from the target by default, in half-diagonals of the
// box (box units for a box of set ratios): the classic default scene's eye
// stands 2.36 of them from its box's middle, so the modern picture keeps
// that perspective for every formula.
inline constexpr double kDefaultEyeDistance = 2.4;

// Where the eye stands: angles in degrees (any alpha; beta within
// -90 ... 90) and its distance from the target in box units (> 0; in
// orthographic projection it only sets where depths are counted from).
struct EyePosition {
  double alpha = 0.0;
  double beta = 0.0;
  double distance = 1.0;
  Projection projection = Projection::kCentral;
};

// A rectangle of the picture plane: s from X1 (left) to X2 (right), t from
// Y1 (bottom) to Y2 (top).
struct PictureWindow {
  double X1 = 0.0;
  double X2 = 0.0;
  double Y1 = 0.0;
  double Y2 = 0.0;
};

// How plane coordinates become picture coordinates,
// u = (s - left) * scaleU and v = (top - t) * scaleV, and the plot area:
// the part of the picture that shapes are cut to, both in pixels and as
// the window of the plane it shows.
struct PictureMapping {
  double left = 0.0;
  double top = 0.0;
  double scaleU = 1.0;  // pixels per unit of s
  double scaleV = 1.0;  // pixels per unit of t
  PictureRect plotArea;
  PictureWindow plotWindow;

  // A window stretched over the whole picture, each axis at its own scale.
  static PictureMapping Stretched(const PictureWindow& window,
                                  std::int32_t width, std::int32_t height);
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

// A line of sight: the points origin + k * direction, k >= 0, in the eye's
// frame.
struct Ray {
  CameraPoint origin;
  CameraPoint direction;
};

class View {
 public:
  // The view as it was before box space: data units, the eye looking at
  // the origin in central projection, `window` stretched over a picture of
  // at least 1 x 1 (nonzero width and height).
  View(double alpha, double beta, double distance, PictureWindow window,
       std::int32_t width, std::int32_t height);

  View(const BoxSpace& box, const EyePosition& eye,
       const PictureMapping& mapping, std::int32_t width, std::int32_t height);

  const BoxSpace& Box() const { return box_; }
  bool Orthographic() const { return orthographic_; }
  // The eye in box space (in orthographic projection: at distance D along
  // n, where depths are counted from).
  Point3 Eye() const { return eye_; }
  Point3 Right() const { return e1_; }
  Point3 Up() const { return e2_; }
  Point3 Normal() const { return n_; }  // from the target toward the eye
  double Distance() const { return distance_; }
  const PictureMapping& Mapping() const { return mapping_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  const PictureRect& PlotArea() const { return mapping_.plotArea; }

  // The eye in data units; in orthographic projection, the direction
  // toward it instead (not of unit length).
  Point3 EyeInData() const { return eyeInData_; }
  // Whether the eye lies on the high side of the plane where data axis
  // `axis` (0 x, 1 y, 2 z) has `value` (`high`), or on its low side (not
  // `high`); in orthographic projection, whether it looks from that side.
  bool EyeBeyond(int axis, double value, bool high) const;

  CameraPoint ToCamera(Point3 p) const {
    const Point3 b = box_.ToBox(p);
    const double dx = b.x - eye_.x;
    const double dy = b.y - eye_.y;
    const double dz = b.z - eye_.z;
    return {e1_.x * dx + e1_.y * dy + e1_.z * dz,
            e2_.x * dx + e2_.y * dy + e2_.z * dz,
            -(n_.x * dx + n_.y * dy + n_.z * dz)};
  }

  // Points nearer than this to the eye's plane are clipped away; -infinity
  // in orthographic projection.
  double NearDepth() const { return nearDepth_; }

  // The plane coordinates (s, t) of a point with w >= NearDepth(). cx / w
  // first: for a point inside the window it is bounded by the window over
  // D, where D * cx could overflow.
  void PlaneCoordinates(CameraPoint p, double& s, double& t) const {
    if (orthographic_) {
      s = p.cx;
      t = p.cy;
      return;
    }
    s = distance_ * (p.cx / p.w);
    t = distance_ * (p.cy / p.w);
  }

  // Where a point with w >= NearDepth() lands in the picture. Far outside
  // the window the result may be huge or infinite; clip first to use it.
  PicturePoint ToPicture(CameraPoint p) const {
    double s, t;
    PlaneCoordinates(p, s, t);
    return {(s - mapping_.left) * mapping_.scaleU,
            (mapping_.top - t) * mapping_.scaleV};
  }

  // A clipped point's place in the picture, kept within the plot area:
  // clipping leaves it on the area's border up to rounding.
  PicturePoint ToPlotArea(CameraPoint p) const {
    const PictureRect& area = mapping_.plotArea;
    PicturePoint q = ToPicture(p);
    q.u = std::fmin(std::fmax(q.u, area.left), area.right);
    q.v = std::fmin(std::fmax(q.v, area.top), area.bottom);
    return q;
  }

  // The line of sight through a point of the picture.
  Ray RayThrough(PicturePoint p) const;

  // The five half-spaces whose intersection is what the plot area shows: in
  // front of the near plane (every point in orthographic projection), and
  // inside the plot area's four edges. Their coefficients are scaled so that
  // none exceeds 1 in magnitude.
  static constexpr int kClipPlanes = 5;
  const ClipPlane* ClipPlanes() const { return clipPlanes_; }

 private:
  void SetUp(double alpha, double beta);

  BoxSpace box_;
  bool orthographic_ = false;
  Point3 e1_;
  Point3 e2_;
  Point3 n_;
  Point3 eye_;
  Point3 eyeInData_;
  double distance_;
  double nearDepth_;
  PictureMapping mapping_;
  std::int32_t width_;
  std::int32_t height_;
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
