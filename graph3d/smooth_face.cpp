#include "graph3d/smooth_face.h"

#include "graph3d/for_each_cpu.h"

namespace graph3d {
namespace {

constexpr int kMost = SmallCells::kMost;

// What the light of small cells' middles takes from the view and the look.
struct CentreTerms {
  Point3 target, scale;  // the box: (p - target) * scale
  Point3 eye, normal;    // in the box; the view's normal toward the eye
  bool orthographic;
  bool byHeight;
  double lowHalf, perHalf;
  const PixelLight* light;
  RgbColor front, back;
  const RgbColor* palette;  // by height when given
};

// SmoothFaces::CellVertices, then the centre's attributes and their light
// as the painter's centre colour takes them, for each cell: the same
// operations in the same order, every choice made as a choice between
// results worked out on both sides, so that the compiler does a few cells
// at a time (-fno-trapping-math: nothing traps on the side not taken).
// Every lane of SmallCells is worked out, the ones past its count on the
// values left there, and only the count's colours are written.
PERSPLOT_FOR_EACH_CPU void LightCentres(const SmallCells& cells,
                                        const CentreTerms& t,
                                        RgbColor* colours) {
  // The corners in box space.
  double qx[4][kMost], qy[4][kMost], qz[4][kMost];
  for (int k = 0; k < 4; ++k) {
    for (int c = 0; c < kMost; ++c) {
      qx[k][c] = (cells.x[k][c] - t.target.x) * t.scale.x;
      qy[k][c] = (cells.y[k][c] - t.target.y) * t.scale.y;
      qz[k][c] = (cells.z[k][c] - t.target.z) * t.scale.z;
    }
  }
  // The faces' normals, (c - b) x (a - b) of c1 c2 c3 and of c3 c4 c1, of
  // unit length (or none) where a corner has no normal of its own; the
  // side seen (+-1), as the first face shows it.
  double facet[2][3][kMost];
  float side[kMost];
  for (int c = 0; c < kMost; ++c) {
    // (q[c3] - q[b]) x (q[a] - q[b]), the normal of face a b c3.
    auto normalOf = [&](int a, int b, int c3, double (&n)[3]) {
      const double ax = qx[c3][c] - qx[b][c], ay = qy[c3][c] - qy[b][c],
                   az = qz[c3][c] - qz[b][c];
      const double bx = qx[a][c] - qx[b][c], by = qy[a][c] - qy[b][c],
                   bz = qz[a][c] - qz[b][c];
      n[0] = ay * bz - az * by;
      n[1] = az * bx - ax * bz;
      n[2] = ax * by - ay * bx;
    };
    // Face f's normal as it is where `asIs`, else of unit length (or none).
    auto keep = [&](int f, bool asIs, const double (&n)[3]) {
      const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      const bool some = (length > 0.0) & (length < HUGE_VAL);
      for (int a = 0; a < 3; ++a) {
        facet[f][a][c] = asIs ? n[a] : (some ? n[a] / length : 0.0);
      }
    };
    double first[3], second[3];
    normalOf(0, 1, 2, first);
    normalOf(2, 3, 0, second);
    const bool front = first[0] * (t.eye.x - qx[1][c]) +
                           first[1] * (t.eye.y - qy[1][c]) +
                           first[2] * (t.eye.z - qz[1][c]) >
                       0.0;
    side[c] = front ? 1.0f : -1.0f;
    bool own[4];
    for (int k = 0; k < 4; ++k) {
      own[k] = (cells.normalX[k][c] != 0.0f) | (cells.normalY[k][c] != 0.0f) |
               (cells.normalZ[k][c] != 0.0f);
    }
    keep(0, own[0] & own[1] & own[2], first);
    keep(1, own[3], second);
  }
  // Each corner's 1 / w and attributes (SmoothFaces::Write), and at once
  // their sums toward the middle's (smooth_polygon::CentreAttributes).
  float sum[kMost] = {};
  float weighted[kHeightShare + 1][kMost] = {};
  const bool orthographic = t.orthographic;
  const bool evenShare = t.perHalf == 0.0;
  for (int k = 0; k < 4; ++k) {
    const int f = k == 3 ? 1 : 0;  // c4 takes the second face's normal
    for (int c = 0; c < kMost; ++c) {
      const double w = -(t.normal.x * (qx[k][c] - t.eye.x) +
                         t.normal.y * (qy[k][c] - t.eye.y) +
                         t.normal.z * (qz[k][c] - t.eye.z));
      const float perW =
          orthographic | !(w > 0.0) ? 1.0f : static_cast<float>(1.0 / w);
      // (Worked out first and then chosen: a choice on a term the loop
      // does not change, with work on one side, keeps the compiler to one
      // lane.)
      const double shareOf = (cells.z[k][c] / 2 - t.lowHalf) * t.perHalf;
      const double share = evenShare ? 0.5 : shareOf;
      const float nx = cells.normalX[k][c], ny = cells.normalY[k][c],
                  nz = cells.normalZ[k][c];
      const bool own = (nx != 0.0f) | (ny != 0.0f) | (nz != 0.0f);
      const float attribute[kHeightShare + 1] = {
          own ? nx : static_cast<float>(facet[f][0][c]),
          own ? ny : static_cast<float>(facet[f][1][c]),
          own ? nz : static_cast<float>(facet[f][2][c]),
          static_cast<float>(t.eye.x - qx[k][c]),
          static_cast<float>(t.eye.y - qy[k][c]),
          static_cast<float>(t.eye.z - qz[k][c]),
          static_cast<float>(share)};
      sum[c] += perW;
      for (int a = 0; a <= kHeightShare; ++a) {
        weighted[a][c] += attribute[a] * perW;
      }
    }
  }
  // The middle's attributes, its normal turned to the side seen, as the
  // shaders turn it.
  float middle[kHeightShare + 1][kMost];
  for (int c = 0; c < kMost; ++c) {
    const float perSum = 1.0f / sum[c];
    for (int a = 0; a <= kHeightShare; ++a) {
      middle[a][c] = weighted[a][c] * perSum;
    }
    for (int a = kNormalX; a <= kNormalZ; ++a) {
      middle[a][c] = side[c] * middle[a][c];
    }
  }
  float factor[kMost], white[kMost];
  t.light->TermsOfLanes<kMost>(
      {middle[kNormalX], middle[kNormalY], middle[kNormalZ]},
      {middle[kToEyeX], middle[kToEyeY], middle[kToEyeZ]}, factor, white);
  for (int c = 0; c < cells.count; ++c) {
    RgbColor base = side[c] > 0.0f ? t.front : t.back;
    if (t.palette != nullptr) {
      const float share = middle[kHeightShare][c];
      int index = 0;
      if (share >= 1.0f) {
        index = 255;
      } else if (share > 0.0f) {
        index = static_cast<int>(share * 255.0f + 0.5f);
      }
      base = t.palette[index];
    }
    colours[c] = {PixelComponent(base.red * factor[c] + white[c]),
                  PixelComponent(base.green * factor[c] + white[c]),
                  PixelComponent(base.blue * factor[c] + white[c])};
  }
}

}  // namespace

void SmoothFaces::CentreColours(const SmallCells& cells,
                                RgbColor* colours) const {
  const CentreTerms terms{
      view_.Box().Target(), view_.Box().Scale(), eye_,        normal_,
      view_.Orthographic(), byHeight_,           lowHalf_,    perHalf_,
      cells_.light,         cells_.front,        cells_.back, cells_.palette};
  LightCentres(cells, terms, colours);
}

}  // namespace graph3d
