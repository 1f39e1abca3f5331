// The corners of a face lit pixel by pixel, as the painter hands them to
// FillSmoothPolygon: where they lie, and the attributes face_shaders.h
// reads, interpolated to the corners of the face cut at the picture's
// border or at the heights shown.
#pragma once

#include <cmath>

#include "graph3d/face_shaders.h"
#include "graph3d/raster/smooth_polygon.h"
#include "graph3d/types.h"
#include "graph3d/view.h"

namespace graph3d {

// A corner of a face before cutting: in the eye's frame, and its
// attributes.
struct SmoothCorner {
  CameraPoint camera;
  float attributes[kPaletteAttributes] = {};
};

// The face's share of each corner at a point of its plane: barycentric
// coordinates in the eye's frame. A face without area gives each an even
// share.
class FaceWeights {
 public:
  FaceWeights(CameraPoint a, CameraPoint b, CameraPoint c) : a_(a) {
    ab_ = Minus(b, a);
    ac_ = Minus(c, a);
    normal_ = Cross(ab_, ac_);
    const double nn = Dot(normal_, normal_);
    perNn_ = nn > 0.0 && std::isfinite(nn) ? 1.0 / nn : 0.0;
  }

  // The shares of corners b and c at p; a's is what is left.
  void At(CameraPoint p, double& b, double& c) const {
    if (perNn_ == 0.0) {
      b = c = 1.0 / 3;
      return;
    }
    const CameraPoint ap = Minus(p, a_);
    b = Dot(Cross(ap, ac_), normal_) * perNn_;
    c = Dot(Cross(ab_, ap), normal_) * perNn_;
  }

 private:
  static CameraPoint Minus(CameraPoint p, CameraPoint q) {
    return {p.cx - q.cx, p.cy - q.cy, p.w - q.w};
  }
  static CameraPoint Cross(CameraPoint p, CameraPoint q) {
    return {p.cy * q.w - p.w * q.cy, p.w * q.cx - p.cx * q.w,
            p.cx * q.cy - p.cy * q.cx};
  }
  static double Dot(CameraPoint p, CameraPoint q) {
    return p.cx * q.cx + p.cy * q.cy + p.w * q.w;
  }

  CameraPoint a_;
  CameraPoint ab_, ac_, normal_;
  double perNn_;
};

// The vertex FillSmoothPolygon takes for a point `at` of the face a b c
// (in the eye's frame `camera`), seen at `picture`.
inline SmoothVertex SmoothVertexAt(const View& view, const SmoothCorner* face,
                                   const FaceWeights& weights,
                                   CameraPoint camera, PicturePoint picture) {
  double b, c;
  weights.At(camera, b, c);
  const double a = 1.0 - b - c;
  SmoothVertex v;
  v.at = picture;
  v.perW = view.Orthographic() || !(camera.w > 0.0)
               ? 1.0f
               : static_cast<float>(1.0 / camera.w);
  for (int k = 0; k < kPaletteAttributes; ++k) {
    v.attributes[k] = static_cast<float>(a * face[0].attributes[k] +
                                         b * face[1].attributes[k] +
                                         c * face[2].attributes[k]);
  }
  return v;
}

}  // namespace graph3d
