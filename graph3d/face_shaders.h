// What FillSmoothPolygon's corners carry for a surface's face, and the
// shading functions that light it pixel by pixel. Their calls are forced
// inline, as PixelLight::Terms is: they run in the fill's innermost loop.
#pragma once

#include <cmath>
#include <limits>

#include "graph3d/pixel_light.h"
#include "graph3d/types.h"

namespace graph3d {

// The corners' attributes, in this order: the normal (any length, oriented
// as the face's own normal), eye - point, and for colour by height the
// height's share from the lowest (0) to the highest (1).
enum FaceAttribute : int {
  kNormalX,
  kNormalY,
  kNormalZ,
  kToEyeX,
  kToEyeY,
  kToEyeZ,
  kHeightShare,
};
inline constexpr int kTwoColourAttributes = kHeightShare;  // up to eye - point
inline constexpr int kPaletteAttributes = kHeightShare + 1;

// A corner's attributes in that order; false, writing nothing, where a
// value does not fit a float (a surface in data units far from its box).
inline bool WriteFaceAttributes(float* attributes, Point3 normal,
                                Point3 toEye, double heightShare) {
  const double values[kPaletteAttributes] = {
      normal.x, normal.y, normal.z, toEye.x, toEye.y, toEye.z,
      // Shares beyond the ends take the ends' colours.
      std::fmin(std::fmax(heightShare, -1.0), 2.0)};
  for (const double value : values) {
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return false;
  }
  for (int k = 0; k < kPaletteAttributes; ++k) {
    attributes[k] = static_cast<float>(values[k]);
  }
  return true;
}

// Whether the eye sees the front of the triangle a b c (whose normal is
// (c - b) x (a - b), as the cells' faces have it) from where the picture
// shows it: the triangle then turns clockwise on the screen (v runs down).
// For corners in front of the eye this is the sign of the normal against
// the way to the eye, in two products instead of the normal's nine.
inline bool FrontSeen(PicturePoint a, PicturePoint b, PicturePoint c) {
  return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u) < 0.0;
}

namespace face_shaders {

// The side seen decides which way the normal points.
[[gnu::always_inline]] inline RgbColor Lit(const PixelLight& light,
                                           float side, RgbColor base,
                                           const float* attributes) {
  const float normal[3] = {side * attributes[kNormalX],
                           side * attributes[kNormalY],
                           side * attributes[kNormalZ]};
  float factor, white;
  light.Terms(normal, attributes + kToEyeX, factor, white);
  return {PixelComponent(base.red * factor + white),
          PixelComponent(base.green * factor + white),
          PixelComponent(base.blue * factor + white)};
}

}  // namespace face_shaders

// A face in the classic two colours: `front` where the eye sees the side
// the face's normal points to (`frontSeen`), `back` where it sees the
// other. Takes kTwoColourAttributes.
class TwoColourShader {
 public:
  TwoColourShader(const PixelLight& light, bool frontSeen, RgbColor front,
                  RgbColor back)
      : light_(light),
        side_(frontSeen ? 1.0f : -1.0f),
        base_(frontSeen ? front : back) {}

  [[gnu::always_inline]] RgbColor operator()(const float* attributes) const {
    return face_shaders::Lit(light_, side_, base_, attributes);
  }

 private:
  const PixelLight& light_;
  float side_;
  RgbColor base_;
};

// A face coloured by height on both sides: the entry of `palette` (256,
// dark to light) nearest the height share. Takes kPaletteAttributes.
class PaletteShader {
 public:
  PaletteShader(const PixelLight& light, bool frontSeen,
                const RgbColor* palette)
      : light_(light), side_(frontSeen ? 1.0f : -1.0f), palette_(palette) {}

  [[gnu::always_inline]] RgbColor operator()(const float* attributes) const {
    const float share = attributes[kHeightShare];
    int index = 0;
    if (share >= 1.0f) {
      index = 255;
    } else if (share > 0.0f) {
      index = static_cast<int>(share * 255.0f + 0.5f);
    }
    return face_shaders::Lit(light_, side_, palette_[index], attributes);
  }

 private:
  const PixelLight& light_;
  float side_;
  const RgbColor* palette_;
};

}  // namespace graph3d
