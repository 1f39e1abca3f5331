#include "graph3d/bsp_smooth_fill.h"

#include <algorithm>
#include <vector>

#include "graph3d/face_shaders.h"
#include "graph3d/paint_sinks.h"
#include "graph3d/point_math.h"
#include "graph3d/raster/smooth_polygon.h"

namespace graph3d {
namespace {

using point_math::Cross;
using point_math::Dot;
using point_math::Minus;

// The weights of a, b and c that make p, a point of their plane; all on a
// where the triangle has no area.
void Barycentric(Point3 a, Point3 b, Point3 c, Point3 p, double* weights) {
  const Point3 v0 = Minus(b, a), v1 = Minus(c, a), v2 = Minus(p, a);
  const double d00 = Dot(v0, v0), d01 = Dot(v0, v1), d11 = Dot(v1, v1);
  const double d20 = Dot(v2, v0), d21 = Dot(v2, v1);
  const double denominator = d00 * d11 - d01 * d01;
  if (!(denominator > 0.0)) {
    weights[0] = 1.0;
    weights[1] = weights[2] = 0.0;
    return;
  }
  weights[1] = (d11 * d20 - d01 * d21) / denominator;
  weights[2] = (d00 * d21 - d01 * d20) / denominator;
  weights[0] = 1.0 - weights[1] - weights[2];
}

}  // namespace

bool SmoothPieceFill::Fill(const Point3* corners, const CameraPoint* camera,
                           int count, std::uint32_t face,
                           Canvas& canvas) const {
  const MeshFace& f = mesh_.faces[face];
  const BoxSpace& box = view_.Box();
  const bool orthographic = view_.Orthographic();
  const Point3 eye = view_.Eye();
  const int faceCorners = f.Quad() ? 4 : 3;
  Point3 at[4], normal[4];
  for (int k = 0; k < faceCorners; ++k) {
    at[k] = box.ToBox(mesh_.points[f.corners[k]]);
  }
  const Point3 facet = Cross(Minus(at[2], at[1]), Minus(at[0], at[1]));
  for (int k = 0; k < faceCorners; ++k) {
    normal[k] = light_.normals[f.corners[k]];
    if (normal[k].x == 0.0 && normal[k].y == 0.0 && normal[k].z == 0.0) {
      normal[k] = facet;
    }
  }
  const auto toEyeFrom = [&](Point3 p) {
    return orthographic ? view_.Normal() : Minus(eye, p);
  };
  const bool front = Dot(facet, toEyeFrom(at[1])) > 0.0;
  std::vector<SmoothVertex> vertices(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    const Point3 p = corners[k];
    // In c1 c2 c3, or a quad's c3 c4 c1 where p lies beyond c1 c3.
    int t[3] = {0, 1, 2};
    double w[3];
    Barycentric(at[0], at[1], at[2], p, w);
    if (f.Quad() && std::min({w[0], w[1], w[2]}) < -1e-9) {
      t[0] = 2;
      t[1] = 3;
      t[2] = 0;
      Barycentric(at[2], at[3], at[0], p, w);
    }
    Point3 n{};
    for (int i = 0; i < 3; ++i) {
      n.x += w[i] * normal[t[i]].x;
      n.y += w[i] * normal[t[i]].y;
      n.z += w[i] * normal[t[i]].z;
    }
    const Point3 toEye = toEyeFrom(p);
    SmoothVertex& v = vertices[static_cast<std::size_t>(k)];
    v.at = view_.ToPicture(camera[k]);
    if (!orthographic) v.perW = static_cast<float>(1.0 / camera[k].w);
    if (!WriteFaceAttributes(v.attributes, n, toEye,
                             light_.HeightShare(box.ToData(p).z))) {
      return false;
    }
  }
  CanvasSink sink(canvas);
  if (const RgbColor* palette = light_.PaletteOf(f.surface)) {
    sink.FillSmooth<kPaletteAttributes>(
        vertices.data(), count, PaletteShader(*light_.light, front, palette),
        face);
  } else {
    sink.FillSmooth<kTwoColourAttributes>(
        vertices.data(), count,
        TwoColourShader(*light_.light, front, f.front, f.back), face);
  }
  return true;
}

}  // namespace graph3d
