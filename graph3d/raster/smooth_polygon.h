// Filling convex polygons whose colour varies across them: attributes
// given at the corners (a normal, a colour, ...) are interpolated to every
// pixel, which a shading function turns into that pixel's colour.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/polygon_spans.h"
#include "graph3d/types.h"

namespace graph3d {

inline constexpr int kMostSmoothAttributes = 8;

struct SmoothVertex {
  PicturePoint at;
  // One over the corner's depth in front of the eye (> 0), for
  // interpolation that is right in perspective; the same for every corner
  // (1) interpolates linearly across the picture. Kept as 1 / w, as the
  // interpolation takes it, so that a corner shared by several polygons is
  // divided once.
  float perW = 1.0f;
  float attributes[kMostSmoothAttributes] = {};
};

namespace smooth_polygon {

// A polygon less than this many pixels across and down covers a few
// pixels at most, each within a pixel of its centre: they all take the
// light of that centre, which spares working out gradients that would be
// used once or twice.
inline constexpr double kSmallPolygon = 2.0;

// Whether the places (`at` of each corner) lie within less than
// kSmallPolygon pixels across and down.
template <typename Corner, typename At>
bool SmallExtent(const Corner* corners, int count, At at) {
  double left = at(corners[0]).u, right = left;
  double top = at(corners[0]).v, bottom = top;
  for (int k = 1; k < count; ++k) {
    left = std::min(left, at(corners[k]).u);
    right = std::max(right, at(corners[k]).u);
    top = std::min(top, at(corners[k]).v);
    bottom = std::max(bottom, at(corners[k]).v);
  }
  return right - left < kSmallPolygon && bottom - top < kSmallPolygon;
}
inline bool Small(const PicturePoint* corners, int count) {
  return SmallExtent(corners, count, [](const PicturePoint& p) { return p; });
}
inline bool Small(const SmoothVertex* vertices, int count) {
  return SmallExtent(vertices, count,
                     [](const SmoothVertex& v) { return v.at; });
}

// Attributes are worked out four at a time, as many as a vector of floats
// holds: up to the next multiple of four, within a vertex's room. Those
// past the ones asked for come along unused.
template <int kAttributes>
inline constexpr int kLanes = (kAttributes + 3) / 4 * 4;
static_assert(kLanes<kMostSmoothAttributes> <= kMostSmoothAttributes);

// One triangle's attributes over the picture: a / w and 1 / w are linear
// in (u, v), so each is a value at a point plus its two gradients.
template <int kAttributes>
struct Plane {
  static constexpr int kRoom = kAttributes > 0 ? kLanes<kAttributes> : 1;
  float u0, v0;
  float q0, qU, qV;  // 1 / w
  float a0[kRoom], aU[kRoom], aV[kRoom];  // a / w
  float qLow, qHigh;  // 1 / w stays within its corners' range, so above 0

  // False when the triangle has no area to take gradients over.
  bool Set(const SmoothVertex& p0, const SmoothVertex& p1,
           const SmoothVertex& p2) {
    const double du1 = p1.at.u - p0.at.u, dv1 = p1.at.v - p0.at.v;
    const double du2 = p2.at.u - p0.at.u, dv2 = p2.at.v - p0.at.v;
    const double area = du1 * dv2 - du2 * dv1;
    if (!(area != 0.0)) return false;
    const auto perArea = static_cast<float>(1.0 / area);
    const float e1u = static_cast<float>(du1), e1v = static_cast<float>(dv1);
    const float e2u = static_cast<float>(du2), e2v = static_cast<float>(dv2);
    auto gradients = [&](float f0, float f1, float f2, float& fU, float& fV) {
      const float d1 = f1 - f0, d2 = f2 - f0;
      fU = (d1 * e2v - d2 * e1v) * perArea;
      fV = (d2 * e1u - d1 * e2u) * perArea;
    };
    u0 = static_cast<float>(p0.at.u);
    v0 = static_cast<float>(p0.at.v);
    const float q[3] = {p0.perW, p1.perW, p2.perW};
    q0 = q[0];
    gradients(q[0], q[1], q[2], qU, qV);
    qLow = std::min({q[0], q[1], q[2]});
    qHigh = std::max({q[0], q[1], q[2]});
    for (int k = 0; k < kLanes<kAttributes>; ++k) {
      a0[k] = p0.attributes[k] * q[0];
      gradients(a0[k], p1.attributes[k] * q[1], p2.attributes[k] * q[2], aU[k],
                aV[k]);
    }
    return true;
  }
};

// The attributes at the centre of the corners in the picture, as they are
// in space there: the mean of the corners' a / w over that of their 1 / w.
// `values` has room for kLanes of them.
template <int kAttributes>
void CentreAttributes(const SmoothVertex* corners, int count, float* values) {
  float sum = 0.0f;
  for (int k = 0; k < count; ++k) sum += corners[k].perW;
  const float perSum = 1.0f / sum;
  float weighted[kLanes<kAttributes> > 0 ? kLanes<kAttributes> : 1] = {};
  for (int k = 0; k < count; ++k) {
    for (int i = 0; i < kLanes<kAttributes>; ++i) {
      weighted[i] += corners[k].attributes[i] * corners[k].perW;
    }
  }
  for (int i = 0; i < kLanes<kAttributes>; ++i) values[i] = weighted[i] * perSum;
}

inline void PaintSpan(std::uint8_t* row, std::int32_t first, std::int32_t end,
                      RgbColor colour) {
  std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(first);
  for (std::int32_t x = first; x < end; ++x, pixel += 3) {
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
  }
}

// The pixels of one shape, span by span: each lit on its own across a
// triangle's plane, or all in the light at the centre of some corners
// (a shape too small or too thin to take gradients over).
template <int kAttributes>
class SpanPainter {
 public:
  // `lit`: each pixel in its own light across the triangle `corners`
  // (three), or in that of its centre where it has no area. Otherwise all
  // in the light at the centre of `corners` (count of them). The corners
  // must outlive the painter.
  SpanPainter(const SmoothVertex* corners, int count, bool lit)
      : corners_(corners), count_(count) {
    lit_ = lit && plane_.Set(corners[0], corners[1], corners[2]);
  }

  // Pixels first ... end - 1 of `row`, row y of the picture.
  template <typename Shade>
  void Paint(std::uint8_t* row, std::int32_t y, std::int32_t first,
             std::int32_t end, const Shade& shade) {
    if (!lit_) {
      if (!shaded_) {
        float values[kRoom];
        CentreAttributes<kAttributes>(corners_, count_, values);
        colour_ = shade(static_cast<const float*>(values));
        shaded_ = true;
      }
      PaintSpan(row, first, end, colour_);
      return;
    }
    // The values at the span's first centre; each pixel's from these and
    // the steps along the row directly, so that no error piles up along a
    // long row.
    const float du = static_cast<float>(first) + 0.5f - plane_.u0;
    const float dv = static_cast<float>(y) + 0.5f - plane_.v0;
    const float q = plane_.q0 + plane_.qU * du + plane_.qV * dv;
    float a[kRoom];
    for (int i = 0; i < kLanes<kAttributes>; ++i) {
      a[i] = plane_.a0[i] + plane_.aU[i] * du + plane_.aV[i] * dv;
    }
    std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(first);
    for (std::int32_t x = first; x < end; ++x, pixel += 3) {
      const auto steps = static_cast<float>(x - first);
      const float w =
          1.0f / std::clamp(q + steps * plane_.qU, plane_.qLow, plane_.qHigh);
      float values[kRoom];
      for (int i = 0; i < kLanes<kAttributes>; ++i) {
        values[i] = (a[i] + steps * plane_.aU[i]) * w;
      }
      const RgbColor colour = shade(static_cast<const float*>(values));
      pixel[0] = colour.blue;
      pixel[1] = colour.green;
      pixel[2] = colour.red;
    }
  }

 private:
  static constexpr int kRoom = Plane<kAttributes>::kRoom;

  const SmoothVertex* corners_;
  int count_;
  bool lit_ = false;
  bool shaded_ = false;
  RgbColor colour_{0, 0, 0};
  Plane<kAttributes> plane_;  // set where lit_
};

}  // namespace smooth_polygon

// Fills exactly the pixels FillConvexPolygon fills for the same corners,
// each with shade(attributes), attributes being the corners' first
// kAttributes values interpolated to the pixel's centre: a / w and 1 / w
// linearly, so that the attributes vary along the surface as they would in
// space. The polygon is taken as a fan of triangles from its first corner,
// each interpolated on its own; that is exact for a polygon whose
// attributes are linear over it (a triangle cut at the picture's border).
// A polygon less than two pixels across and down, or a triangle of the fan
// without area, is filled with the attributes at its centre. `shade` is
// called as RgbColor(const float* attributes). Only the pixels of `rows`
// are touched.
template <int kAttributes, typename Shade>
void FillSmoothPolygon(FrameBuffer& image, const SmoothVertex* vertices,
                       int count, Shade&& shade,
                       const RowShare& rows = {}) {
  static_assert(kAttributes >= 0 && kAttributes <= kMostSmoothAttributes);
  using Painter = smooth_polygon::SpanPainter<kAttributes>;
  if (count < 3 || count > kMaxPolygonCorners) return;
  auto fill = [&](const SmoothVertex* corners, int cornerCount,
                  Painter painter) {
    PicturePoint at[kMaxPolygonCorners];
    for (int k = 0; k < cornerCount; ++k) at[k] = corners[k].at;
    ForEachConvexSpan(
        at, cornerCount, image.Width(), image.Height(), rows,
        [&](std::int32_t y, std::int32_t first, std::int32_t end) {
          painter.Paint(image.ScanLine(y), y, first, end, shade);
        });
  };
  if (smooth_polygon::Small(vertices, count)) {
    fill(vertices, count, Painter(vertices, count, false));
    return;
  }
  for (int k = 1; k + 1 < count; ++k) {
    const SmoothVertex triangle[3] = {vertices[0], vertices[k],
                                      vertices[k + 1]};
    fill(triangle, 3, Painter(triangle, 3, true));
  }
}

}  // namespace graph3d
