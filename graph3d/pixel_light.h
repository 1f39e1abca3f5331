// The light of LightSide, made to run once per pixel of a smooth surface:
// single precision, the highlight's power looked up in a table.
#pragma once

#include <algorithm>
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
  // choices between its results, and its steps in loops of their own, so
  // that the compiler takes a few points at a time (a choice on a term the
  // loop does not change would keep it to one).
  template <int kLanes>
  [[gnu::always_inline]] void TermsOfLanes(const float* const (&n)[3],
                                           const float* const (&e)[3],
                                           float* factor, float* white) const {
    const float even = evenAmbient_, fromEye = eyeAmbient_;
    const float diffuseShare = diffuseShare_;
    // The normal's and the way to the eye's lengths, and the light from
    // the eye's side.
    float perN[kLanes], perE[kLanes], facing[kLanes], f[kLanes];
    for (int l = 0; l < kLanes; ++l) {
      const float n0 = n[0][l], n1 = n[1][l], n2 = n[2][l];
      const float e0 = e[0][l], e1 = e[1][l], e2 = e[2][l];
      const float nn = n0 * n0 + n1 * n1 + n2 * n2;
      perN[l] = 1.0f / std::sqrt(nn);
      const float ee = e0 * e0 + e1 * e1 + e2 * e2;
      perE[l] = ee > 0.0f ? 1.0f / std::sqrt(ee) : 0.0f;
      facing[l] = (n0 * e0 + n1 * e1 + n2 * e2) * perN[l] * perE[l];
      f[l] = facing[l] > 0.0f
                 ? even + fromEye * (facing[l] < 1.0f ? facing[l] : 1.0f)
                 : even;
      factor[l] = nn > 0.0f ? f[l] : even;  // unlit: the even light only
    }
    // Toward the light: from the point to a lamp, or the direction of a
    // light at infinity; whether it reaches the point at all.
    float l[3][kLanes], perL[kLanes];
    int reaches[kLanes];  // 0 or 1, as the loops below take a few at once
    if (atInfinity_) {
      for (int k = 0; k < kLanes; ++k) {
        l[0][k] = towardLight_[0];
        l[1][k] = towardLight_[1];
        l[2][k] = towardLight_[2];
        perL[k] = 1.0f;
        reaches[k] = 1;
      }
    } else {
      for (int k = 0; k < kLanes; ++k) {
        l[0][k] = towardLight_[0] + e[0][k];
        l[1][k] = towardLight_[1] + e[1][k];
        l[2][k] = towardLight_[2] + e[2][k];
        const float ll =
            l[0][k] * l[0][k] + l[1][k] * l[1][k] + l[2][k] * l[2][k];
        perL[k] = 1.0f / std::sqrt(ll);
        reaches[k] = ll > 0.0f ? 1 : 0;
      }
    }
    // The diffuse light, and where the highlight lies in the table.
    int index[kLanes];
    float part[kLanes];
    int shines[kLanes];  // 0 or 1
    for (int k = 0; k < kLanes; ++k) {
      const float n0 = n[0][k], n1 = n[1][k], n2 = n[2][k];
      const float e0 = e[0][k], e1 = e[1][k], e2 = e[2][k];
      const float l0 = l[0][k], l1 = l[1][k], l2 = l[2][k];
      const bool lit = n0 * n0 + n1 * n1 + n2 * n2 > 0.0f;
      const float cosine = (n0 * l0 + n1 * l1 + n2 * l2) * perN[k] * perL[k];
      const bool diffuse = lit & (reaches[k] != 0) & (cosine > 0.0f);
      const float withDiffuse =
          f[k] + diffuseShare * (cosine < 1.0f ? cosine : 1.0f);
      factor[k] = diffuse ? withDiffuse : factor[k];
      const float halfway =
          2.0f + 2.0f * (l0 * e0 + l1 * e1 + l2 * e2) * perL[k] * perE[k];
      const float c = (cosine + facing[k]) / std::sqrt(halfway);
      const bool shine =
          diffuse & (perE[k] > 0.0f) & (halfway > 0.0f) & (c > 0.0f);
      shines[k] = shine ? 1 : 0;
      // c * kSteps below 1, kSteps from 1 on.
      const float position = (shine & (c < 1.0f) ? c : 1.0f) * kSteps;
      index[k] = static_cast<int>(position);
      part[k] = position - static_cast<float>(index[k]);
    }
    const float* table = powers_.data();
    const float top = table[kSteps];
    const bool shiny = highlight_ > 0.0f;
    for (int k = 0; k < kLanes; ++k) {
      const int below = index[k] < kSteps ? index[k] : kSteps - 1;
      const float low = table[below], high = table[below + 1];
      const float between = low + part[k] * (high - low);
      const float highlight = index[k] >= kSteps ? top : between;
      white[k] = shines[k] != 0 ? highlight : 0.0f;
    }
    if (!shiny) std::fill(white, white + kLanes, 0.0f);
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
