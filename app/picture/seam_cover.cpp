#include "app/picture/seam_cover.h"

#include <cmath>

namespace persplot {
namespace {

// How far each edge moves out, in pixels: enough to cover a seam, too
// little to show itself.
constexpr double kSeamCover = 0.3;
// A corner moves at most this many times as far.
constexpr double kLongestMiter = 3.0;

}  // namespace

void CoverSeams(const graph3d::PicturePoint* corners, int count,
                std::vector<graph3d::PicturePoint>& covered) {
  covered.clear();
  if (count < 3) return;
  // The polygon's turn (twice its area, signed) says which side is out.
  double area = 0.0;
  for (int k = 0; k < count; ++k) {
    const graph3d::PicturePoint a = corners[k], b = corners[(k + 1) % count];
    area += a.u * b.v - b.u * a.v;
  }
  const double out = area > 0.0 ? 1.0 : -1.0;
  // Each edge's outward normal of unit length (0 for an edge of no length).
  auto normal = [&](int k) {
    const graph3d::PicturePoint a = corners[k], b = corners[(k + 1) % count];
    const double du = b.u - a.u, dv = b.v - a.v;
    const double length = std::hypot(du, dv);
    if (!(length > 0.0)) return graph3d::PicturePoint{0.0, 0.0};
    return graph3d::PicturePoint{out * dv / length, -out * du / length};
  };
  for (int k = 0; k < count; ++k) {
    // Each corner moved so that both its edges move out by kSeamCover: by
    // (n1 + n2) / (1 + n1.n2), shortened at sharp corners.
    const graph3d::PicturePoint n1 = normal((k + count - 1) % count);
    const graph3d::PicturePoint n2 = normal(k);
    const double bend = 1.0 + n1.u * n2.u + n1.v * n2.v;
    double mu = n1.u + n2.u, mv = n1.v + n2.v;
    if (bend > 1e-9) {
      mu /= bend;
      mv /= bend;
    }
    const double length = std::hypot(mu, mv);
    if (length > kLongestMiter) {
      mu *= kLongestMiter / length;
      mv *= kLongestMiter / length;
    }
    covered.push_back({corners[k].u + kSeamCover * mu,
                       corners[k].v + kSeamCover * mv});
  }
}

}  // namespace persplot
