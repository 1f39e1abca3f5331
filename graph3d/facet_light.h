// One triangle of a mesh lit pixel by pixel: its corners' normals, the
// way to the eye and the height, interpolated over the picture as they lie
// in space, and the light worked out at each pixel.
#pragma once

#include <algorithm>
#include <cstdint>

#include "graph3d/mesh_light.h"
#include "graph3d/face_shaders.h"
#include "graph3d/mesh.h"
#include "graph3d/point_math.h"
#include "graph3d/raster/smooth_polygon.h"
#include "graph3d/types.h"
#include "graph3d/view.h"

namespace graph3d {

class FacetLight {
 public:
  // The triangle a b c of `face` (mesh point indices, turning as the face
  // does), seen at `at` (its corners' places in the picture, outside what
  // the view shows too). False where it cannot be lit so: a corner behind
  // the eye, a value beyond a float's range, or no area in the picture.
  bool Set(const MeshLight& light, const Mesh& mesh, const View& view,
           const MeshFace& face, const std::uint32_t* corners,
           const PicturePoint* at) {
    using namespace point_math;
    const BoxSpace& box = view.Box();
    const bool orthographic = view.Orthographic();
    const Point3 eye = view.Eye();
    Point3 inBox[3];
    for (int k = 0; k < 3; ++k) inBox[k] = box.ToBox(mesh.points[corners[k]]);
    const Point3 facet = Cross(Minus(inBox[2], inBox[1]), Minus(inBox[0], inBox[1]));
    const Point3 seenFrom = orthographic ? view.Normal() : Minus(eye, inBox[1]);
    const bool front = Dot(facet, seenFrom) > 0.0;
    SmoothVertex vertices[3];
    for (int k = 0; k < 3; ++k) {
      SmoothVertex& v = vertices[k];
      v.at = at[k];
      if (!orthographic) {
        const double w = view.ToCamera(mesh.points[corners[k]]).w;
        if (!(w > view.NearDepth())) return false;
        v.perW = static_cast<float>(1.0 / w);
      }
      Point3 n = light.normals[corners[k]];
      if (n.x == 0.0 && n.y == 0.0 && n.z == 0.0) n = facet;
      const Point3 toEye = orthographic ? view.Normal() : Minus(eye, inBox[k]);
      if (!WriteFaceAttributes(v.attributes, n, toEye,
                               light.HeightShare(mesh.points[corners[k]].z))) {
        return false;
      }
    }
    if (!plane_.Set(vertices[0], vertices[1], vertices[2])) return false;
    light_ = light.light;
    front_ = front;
    base_ = front ? face.front : face.back;
    palette_ = light.PaletteOf(face.surface);
    return true;
  }

  // The colour at the pixel centre (u, v).
  [[gnu::always_inline]] RgbColor At(double u, double v) const {
    const float du = static_cast<float>(u) - plane_.u0;
    const float dv = static_cast<float>(v) - plane_.v0;
    const float q = std::clamp(plane_.q0 + plane_.qU * du + plane_.qV * dv,
                               plane_.qLow, plane_.qHigh);
    const float perQ = 1.0f / q;
    float a[kPaletteAttributes];
    for (int k = 0; k < kPaletteAttributes; ++k) {
      a[k] = (plane_.a0[k] + plane_.aU[k] * du + plane_.aV[k] * dv) * perQ;
    }
    if (palette_ != nullptr) return PaletteShader(*light_, front_, palette_)(a);
    return face_shaders::Lit(*light_, front_ ? 1.0f : -1.0f, base_, a);
  }

 private:
  smooth_polygon::Plane<kPaletteAttributes> plane_{};
  const PixelLight* light_ = nullptr;
  bool front_ = true;
  RgbColor base_{};
  const RgbColor* palette_ = nullptr;
};

}  // namespace graph3d
