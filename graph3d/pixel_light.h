// The light of LightSide, made to run once per pixel of a smooth surface:
// single precision, the highlight's power looked up in a table.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "graph3d/light.h"
#include "graph3d/types.h"

namespace graph3d {

class PixelLight {
 public:
  // `eye`: where the eye stands, in the space of the points and normals.
  PixelLight(const Lighting& lighting, const LightSource& source, Point3 eye);

  // The base colour's factor and the highlight's white (0 ... 255) at a
  // point with normal n toward the side seen and e = eye - point, both of
  // any length. Forced inline: it runs in the fill's innermost loop, where
  // a call costs as much as the work.
  [[gnu::always_inline]] void Terms(const float* n, const float* e,
                                    float& factor, float& white) const {
    factor = evenAmbient_;
    white = 0.0f;
    const float nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    if (!(nn > 0.0f)) return;  // no direction: the even light only
    const float perN = 1.0f / std::sqrt(nn);
    const float ee = e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
    const float perE = ee > 0.0f ? 1.0f / std::sqrt(ee) : 0.0f;
    const float facing = (n[0] * e[0] + n[1] * e[1] + n[2] * e[2]) * perN * perE;
    if (facing > 0.0f) factor += eyeAmbient_ * (facing < 1.0f ? facing : 1.0f);
    float l[3] = {towardLight_[0], towardLight_[1], towardLight_[2]};
    float perL = 1.0f;  // a light at infinity is given of unit length
    if (!atInfinity_) {
      for (int k = 0; k < 3; ++k) l[k] += e[k];
      const float ll = l[0] * l[0] + l[1] * l[1] + l[2] * l[2];
      if (!(ll > 0.0f)) return;
      perL = 1.0f / std::sqrt(ll);
    }
    const float cosine = (n[0] * l[0] + n[1] * l[1] + n[2] * l[2]) * perN * perL;
    if (!(cosine > 0.0f)) return;
    factor += diffuseShare_ * (cosine < 1.0f ? cosine : 1.0f);
    if (!(highlight_ > 0.0f) || !(perE > 0.0f)) return;
    // With unit l and e, the halfway vector l + e has the squared length
    // 2 + 2 l.e, and n.(l + e) = cosine + facing for the unit normal.
    const float halfway =
        2.0f + 2.0f * (l[0] * e[0] + l[1] * e[1] + l[2] * e[2]) * perL * perE;
    if (!(halfway > 0.0f)) return;
    white = Highlight((cosine + facing) / std::sqrt(halfway));
  }

  // Terms for kLanes points at once (n[k][l], e[k][l]: component k of
  // point l's): for each point the operations of Terms in the same order,
  // so that each gets the bits Terms gives it, but its early ends made
  // choices between its results: the points' square roots and divisions
  // overlap, with no jump to guess wrong between them.
  template <int kLanes>
  [[gnu::always_inline]] void TermsOfLanes(const float* const (&n)[3],
                                           const float* const (&e)[3],
                                           float* factor, float* white) const {
    const float t0 = towardLight_[0], t1 = towardLight_[1],
                t2 = towardLight_[2];
    const bool infinite = atInfinity_;
    const bool shiny = highlight_ > 0.0f;
    const float even = evenAmbient_, fromEye = eyeAmbient_;
    const float diffuseShare = diffuseShare_;
    // Where each point's highlight lies in the table, read after.
    int index[kLanes];
    float part[kLanes];
    bool shines[kLanes];
    for (int l = 0; l < kLanes; ++l) {
      const float n0 = n[0][l], n1 = n[1][l], n2 = n[2][l];
      const float e0 = e[0][l], e1 = e[1][l], e2 = e[2][l];
      const float nn = n0 * n0 + n1 * n1 + n2 * n2;
      const bool lit = nn > 0.0f;
      const float perN = 1.0f / std::sqrt(nn);
      const float ee = e0 * e0 + e1 * e1 + e2 * e2;
      const float perE = ee > 0.0f ? 1.0f / std::sqrt(ee) : 0.0f;
      const float facing = (n0 * e0 + n1 * e1 + n2 * e2) * perN * perE;
      const float f = facing > 0.0f
                          ? even + fromEye * (facing < 1.0f ? facing : 1.0f)
                          : even;
      // Toward a lamp from the point; at infinity, the light's direction.
      const float l0 = infinite ? t0 : t0 + e0;
      const float l1 = infinite ? t1 : t1 + e1;
      const float l2 = infinite ? t2 : t2 + e2;
      const float ll = l0 * l0 + l1 * l1 + l2 * l2;
      const bool reaches = infinite | (ll > 0.0f);
      const float perL = infinite ? 1.0f : 1.0f / std::sqrt(ll);
      const float cosine = (n0 * l0 + n1 * l1 + n2 * l2) * perN * perL;
      const bool diffuse = reaches & (cosine > 0.0f);
      const float withDiffuse =
          f + diffuseShare * (cosine < 1.0f ? cosine : 1.0f);
      const float halfway =
          2.0f + 2.0f * (l0 * e0 + l1 * e1 + l2 * e2) * perL * perE;
      const float c = (cosine + facing) / std::sqrt(halfway);
      shines[l] = lit & diffuse & shiny & (perE > 0.0f) & (halfway > 0.0f) &
                  (c > 0.0f);
      // Highlight's place: c * kSteps below 1, kSteps from 1 on.
      const float position = (shines[l] & (c < 1.0f) ? c : 1.0f) * kSteps;
      index[l] = static_cast<int>(position);
      part[l] = position - static_cast<float>(index[l]);
      factor[l] = lit ? (diffuse ? withDiffuse : f) : even;
    }
    const float* table = powers_.data();
    for (int l = 0; l < kLanes; ++l) {
      const int below = index[l] < kSteps ? index[l] : kSteps - 1;
      const float between =
          table[below] + part[l] * (table[below + 1] - table[below]);
      const float highlight = index[l] >= kSteps ? table[kSteps] : between;
      white[l] = shines[l] ? highlight : 0.0f;
    }
  }

 private:
  // 255 S c^shininess for the cosine c, interpolated in a table.
  float Highlight(float cosine) const {
    if (!(cosine > 0.0f)) return 0.0f;
    const float position = cosine < 1.0f ? cosine * kSteps : kSteps;
    const auto index = static_cast<int>(position);
    if (index >= kSteps) return powers_[kSteps];
    const float part = position - static_cast<float>(index);
    return powers_[index] + part * (powers_[index + 1] - powers_[index]);
  }

  static constexpr int kSteps = 1024;
  bool atInfinity_;
  float evenAmbient_;   // A (1 - F)
  float eyeAmbient_;    // A F
  float diffuseShare_;  // 1 - A
  float highlight_;     // 255 S
  float towardLight_[3];  // the unit direction, or the lamp's place - eye
  std::vector<float> powers_;  // 255 S (k / kSteps)^shininess, k = 0 ... kSteps
};

// Truncated toward zero and kept within 0 ... 255 (NaN as 0).
inline std::uint8_t PixelComponent(float value) {
  // Written as selects, which need no jump: a pixel's three are alike.
  const float low = value > 0.0f ? value : 0.0f;
  return static_cast<std::uint8_t>(low < 255.0f ? low : 255.0f);
}

}  // namespace graph3d
