// The modern painter against an independent depth test: every pixel of a
// z-buffer (written only here) over the same triangles must show the same
// cell as the painter's picture, but for pixels on cell edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "app/modern_render.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/painter.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/surface_evaluation.h"

namespace persplot {
namespace {

using graph3d::FrameBuffer;
using graph3d::Point3;
using graph3d::RgbColor;

constexpr std::int32_t kSize = 300;
constexpr RgbColor kBackground{255, 255, 230};

// Each cell in a colour of its own, never the background's.
RgbColor CellColour(std::int32_t i, std::int32_t j) {
  return {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j), 7};
}

graph3d::Surface SurfaceOf(const std::string& formula, std::int32_t segments) {
  graph3d::PostfixProgram program;
  std::string error;
  graph3d::CompileExpression(formula, error, program);
  EXPECT_EQ(error, "");
  return graph3d::EvaluateSurface(program, {-2, 2, -2, 2, segments, segments});
}

void Put(FrameBuffer& picture, int x, int y, RgbColor c) {
  std::uint8_t* pixel = picture.ScanLine(y) + 3 * x;
  pixel[0] = c.blue;
  pixel[1] = c.green;
  pixel[2] = c.red;
}

RgbColor At(const FrameBuffer& picture, int x, int y) {
  const std::uint8_t* pixel = picture.ScanLine(y) + 3 * x;
  return {pixel[2], pixel[1], pixel[0]};
}

bool Same(RgbColor a, RgbColor b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

FrameBuffer Blank() {
  FrameBuffer picture;
  picture.Resize(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) Put(picture, x, y, kBackground);
  }
  return picture;
}

// The reference: the camera worked out from the angles anew, each triangle
// sampled at the pixel centres, the nearest one kept at each pixel.
FrameBuffer DepthBuffered(const graph3d::Surface& surface,
                          const ModernCamera& camera,
                          const graph3d::PictureWindow& window) {
  const double a = camera.alpha * std::numbers::pi / 180;
  const double b = camera.beta * std::numbers::pi / 180;
  const Point3 right{-std::sin(a), std::cos(a), 0};
  const Point3 up{-std::sin(b) * std::cos(a), -std::sin(b) * std::sin(a),
                  std::cos(b)};
  const Point3 back{std::cos(a) * std::cos(b), std::sin(a) * std::cos(b),
                    std::sin(b)};
  const double d = camera.distance;
  struct Projected {
    double u, v, w;
  };
  auto project = [&](Point3 p) {
    const Point3 q{p.x - d * back.x, p.y - d * back.y, p.z - d * back.z};
    const double cx = q.x * right.x + q.y * right.y + q.z * right.z;
    const double cy = q.x * up.x + q.y * up.y + q.z * up.z;
    const double w = -(q.x * back.x + q.y * back.y + q.z * back.z);
    EXPECT_GT(w, 0);  // these scenes lie wholly in front of the eye
    return Projected{(d * cx / w - window.X1) * kSize / (window.X2 - window.X1),
                     (window.Y2 - d * cy / w) * kSize / (window.Y2 - window.Y1),
                     w};
  };
  FrameBuffer picture = Blank();
  std::vector<double> depth(kSize * kSize, std::numeric_limits<double>::infinity());
  auto triangle = [&](Projected p, Projected q, Projected r, RgbColor colour) {
    const double area = (q.u - p.u) * (r.v - p.v) - (q.v - p.v) * (r.u - p.u);
    if (area == 0) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p.u, q.u, r.u}))));
    const int x1 = std::min(kSize - 1, static_cast<int>(std::ceil(std::max({p.u, q.u, r.u}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p.v, q.v, r.v}))));
    const int y1 = std::min(kSize - 1, static_cast<int>(std::ceil(std::max({p.v, q.v, r.v}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const double cu = x + 0.5, cv = y + 0.5;
        const double wp = ((q.u - cu) * (r.v - cv) - (q.v - cv) * (r.u - cu)) / area;
        const double wq = ((r.u - cu) * (p.v - cv) - (r.v - cv) * (p.u - cu)) / area;
        const double wr = 1 - wp - wq;
        if (wp < 0 || wq < 0 || wr < 0) continue;
        // 1/w runs linearly across the picture.
        const double inverse = wp / p.w + wq / q.w + wr / r.w;
        const double z = 1 / inverse;
        if (z < depth[y * kSize + x]) {
          depth[y * kSize + x] = z;
          Put(picture, x, y, colour);
        }
      }
    }
  };
  const graph3d::Lattice& lattice = surface.Grid();
  for (std::int32_t j = 0; j < lattice.segmentsY; ++j) {
    for (std::int32_t i = 0; i < lattice.segmentsX; ++i) {
      if (!surface.Defined(i, j) || !surface.Defined(i + 1, j) ||
          !surface.Defined(i + 1, j + 1) || !surface.Defined(i, j + 1)) {
        continue;
      }
      const Projected c1 = project(surface.PointAt(i, j));
      const Projected c2 = project(surface.PointAt(i + 1, j));
      const Projected c3 = project(surface.PointAt(i + 1, j + 1));
      const Projected c4 = project(surface.PointAt(i, j + 1));
      triangle(c1, c2, c3, CellColour(i, j));
      triangle(c3, c4, c1, CellColour(i, j));
    }
  }
  return picture;
}

FrameBuffer Painted(const graph3d::Surface& surface, const ModernCamera& camera,
                    const graph3d::PictureWindow& window) {
  FrameBuffer picture = Blank();
  const graph3d::View view = MakeView(camera, window, {kSize, kSize});
  graph3d::PaintSurface(
      surface, view,
      [](const graph3d::CellCorners& cell) -> std::optional<RgbColor> {
        return CellColour(cell.i, cell.j);
      },
      {}, picture);
  return picture;
}

struct Comparison {
  int differing = 0;
  std::string wholeCellMissed;  // the first cell the painter lost entirely
};

// Pixels that differ, and whether some cell the reference shows on several
// pixels is missing from the painted picture.
Comparison Compare(const FrameBuffer& reference, const FrameBuffer& painted) {
  Comparison result;
  std::map<std::pair<int, int>, std::pair<int, int>> cells;  // shown, kept
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const RgbColor expected = At(reference, x, y);
      const bool same = Same(expected, At(painted, x, y));
      result.differing += same ? 0 : 1;
      if (Same(expected, kBackground)) continue;
      auto& [shown, kept] = cells[{expected.red, expected.green}];
      ++shown;
      kept += same ? 1 : 0;
    }
  }
  for (const auto& [cell, counts] : cells) {
    if (counts.first >= 4 && counts.second == 0 && result.wholeCellMissed.empty()) {
      result.wholeCellMissed = "cell " + std::to_string(cell.first) + "," +
                               std::to_string(cell.second) + " on " +
                               std::to_string(counts.first) + " pixels";
    }
  }
  return result;
}

struct Scene {
  const char* formula;
};

class ModernOrderTest : public testing::TestWithParam<Scene> {};

TEST_P(ModernOrderTest, MatchesADepthBufferFromEveryDirection) {
  const graph3d::Surface surface = SurfaceOf(GetParam().formula, 30);
  for (double alpha = 0; alpha < 360; alpha += 45) {
    for (double beta : {-60.0, 0.0, 30.0, 89.0}) {
      SCOPED_TRACE(testing::Message() << "alpha " << alpha << " beta " << beta);
      ModernCamera camera;
      camera.alpha = alpha;
      camera.beta = beta;
      camera.distance = 7;
      const graph3d::PictureWindow window =
          FitWindow(surface, camera, {-1, 1, -1, 1}, {kSize, kSize});
      const Comparison c = Compare(DepthBuffered(surface, camera, window),
                                   Painted(surface, camera, window));
      EXPECT_LE(c.differing, kSize * kSize / 200);  // 0.5 %
      EXPECT_EQ(c.wholeCellMissed, "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, ModernOrderTest,
    testing::Values(Scene{"-4*exp(-x^2-y^2)"}, Scene{"sin(2*x)*cos(2*y)"},
                    Scene{"sqrt(1-x^2/4-y^2/4)*2"}),
    [](const testing::TestParamInfo<Scene>& row) {
      return std::to_string(row.index);
    });

}  // namespace
}  // namespace persplot
