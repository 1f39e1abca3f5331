/*
 * Draws a surface twice, with one colour for each cell, and compares the pictures.
 * DepthBufferedCells projects the corners with its own camera arithmetic and keeps the nearest
 * triangle at each pixel; PaintedCells sends the same surface through MakeView and PaintSurface.
 * CompareCells reads the colours back as cell indices, so both pictures must come from the same
 * CellColour and start from the same background.
 */
#include "tests/support/depth_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

#include "app/modern/modern_picture.h"
#include "app/modern/modern_view.h"
#include "graph3d/painter.h"

namespace persplot::testing {
namespace {

using graph3d::FrameBuffer;
using graph3d::Point3;
using graph3d::RgbColor;

// Pixels are three bytes in the order blue, green, red; At reads them back in the same order.
// Neither checks x and y against the picture's size.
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

FrameBuffer Blank(std::int32_t width, std::int32_t height) {
  FrameBuffer picture;
  picture.Resize(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) Put(picture, x, y, kTestBackground);
  }
  return picture;
}

struct Projected {
  double u, v, w;
};

}  // namespace

// Red holds i and green holds j, each cut to its low 8 bits, so cells stay distinct while both
// indices are below 256. The fixed blue of 7 keeps even cell (255, 255) apart from the background,
// whose blue is 230.
RgbColor CellColour(std::int32_t i, std::int32_t j) {
  return {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j), 7};
}

FrameBuffer DepthBufferedCells(const graph3d::Surface& surface,
                               const ModernCamera& camera,
                               const graph3d::PictureWindow& window,
                               std::int32_t width, std::int32_t height) {
  const double a = camera.alpha * std::numbers::pi / 180;
  const double b = camera.beta * std::numbers::pi / 180;
  // Right, up and back are unit vectors at right angles to each other, back pointing from the
  // origin to the eye. With both angles 0 they are the y, z and x axes, so the eye sits on the
  // positive x axis.
  const Point3 right{-std::sin(a), std::cos(a), 0};
  const Point3 up{-std::sin(b) * std::cos(a), -std::sin(b) * std::sin(a),
                  std::cos(b)};
  const Point3 back{std::cos(a) * std::cos(b), std::sin(a) * std::cos(b),
                    std::sin(b)};
  const double d = camera.distance;
  auto project = [&](Point3 p) {
    // The point as seen from the eye, which stands at d * back. Its depth w is measured along the
    // viewing direction: the origin has w = d, so the factor d / w leaves lengths at that depth
    // unchanged.
    const Point3 q{p.x - d * back.x, p.y - d * back.y, p.z - d * back.z};
    const double cx = q.x * right.x + q.y * right.y + q.z * right.z;
    const double cy = q.x * up.x + q.y * up.y + q.z * up.z;
    const double w = -(q.x * back.x + q.y * back.y + q.z * back.z);
    EXPECT_GT(w, 0);
    // Pixel rows count downwards, so the window's upper edge Y2 maps to v = 0 and Y1 to v =
    // height.
    return Projected{(d * cx / w - window.X1) * width / (window.X2 - window.X1),
                     (window.Y2 - d * cy / w) * height / (window.Y2 - window.Y1),
                     w};
  };
  FrameBuffer picture = Blank(width, height);
  std::vector<double> depth(static_cast<std::size_t>(width) * height,
                            std::numeric_limits<double>::infinity());
  auto triangle = [&](Projected p, Projected q, Projected r, RgbColor colour) {
    // Twice the signed area. Dividing the weights below by it makes them positive inside the
    // triangle whichever way round its corners run; a triangle seen edge-on has area 0 and covers
    // nothing.
    const double area = (q.u - p.u) * (r.v - p.v) - (q.v - p.v) * (r.u - p.u);
    if (area == 0) return;
    auto low = [](double v, int limit) {
      // Clamped while still a double, so that a corner far outside the picture never reaches the
      // cast to int. A triangle wholly outside still gets border pixels to try, and the weights
      // reject them.
      return static_cast<int>(std::clamp(std::floor(v), 0.0, limit - 1.0));
    };
    const int x0 = low(std::min({p.u, q.u, r.u}), width);
    const int x1 = low(std::max({p.u, q.u, r.u}), width);
    const int y0 = low(std::min({p.v, q.v, r.v}), height);
    const int y1 = low(std::max({p.v, q.v, r.v}), height);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        // The sample point is the pixel's centre: pixel 0 is tested at 0.5.
        const double cu = x + 0.5, cv = y + 0.5;
        const double wp =
            ((q.u - cu) * (r.v - cv) - (q.v - cv) * (r.u - cu)) / area;
        const double wq =
            ((r.u - cu) * (p.v - cv) - (r.v - cv) * (p.u - cu)) / area;
        // The three weights sum to 1; a negative one puts the centre outside the triangle. A
        // centre exactly on an edge counts as inside.
        const double wr = 1 - wp - wq;
        if (wp < 0 || wq < 0 || wr < 0) continue;
        // 1/w runs linearly across the picture.
        const double z = 1 / (wp / p.w + wq / q.w + wr / r.w);
        double& nearest = depth[static_cast<std::size_t>(y) * width + x];
        // Strictly nearer, so at equal depth the triangle drawn first keeps the pixel.
        if (z < nearest) {
          nearest = z;
          Put(picture, x, y, colour);
        }
      }
    }
  };
  const graph3d::Lattice& lattice = surface.Grid();
  for (std::int32_t j = 0; j < lattice.segmentsY; ++j) {
    for (std::int32_t i = 0; i < lattice.segmentsX; ++i) {
      // A cell needs all four corners; with one undefined it leaves no pixels of its own.
      if (!surface.Defined(i, j) || !surface.Defined(i + 1, j) ||
          !surface.Defined(i + 1, j + 1) || !surface.Defined(i, j + 1)) {
        continue;
      }
      const Projected c1 = project(surface.PointAt(i, j));
      const Projected c2 = project(surface.PointAt(i + 1, j));
      const Projected c3 = project(surface.PointAt(i + 1, j + 1));
      const Projected c4 = project(surface.PointAt(i, j + 1));
      // The cell is split along the diagonal from c1 to c3, and both halves share its colour.
      triangle(c1, c2, c3, CellColour(i, j));
      triangle(c3, c4, c1, CellColour(i, j));
    }
  }
  return picture;
}

FrameBuffer PaintedCells(const graph3d::Surface& surface,
                         const ModernCamera& camera,
                         const graph3d::PictureWindow& window,
                         std::int32_t width, std::int32_t height) {
  FrameBuffer picture = Blank(width, height);
  const graph3d::View view = MakeView(camera, window, {width, height});
  graph3d::RasterCanvas canvas(picture);
  graph3d::PaintSurface(
      surface, view,
      [](const graph3d::CellCorners& cell) -> std::optional<RgbColor> {
        return CellColour(cell.i, cell.j);
      },
      {}, canvas);
  return picture;
}

CellComparison CompareCells(const FrameBuffer& reference,
                            const FrameBuffer& painted) {
  CellComparison result;
  // Keyed by red and green, which are the cell's i and j.
  std::map<std::pair<int, int>, std::pair<int, int>> cells;  // shown, kept
  for (int y = 0; y < reference.Height(); ++y) {
    for (int x = 0; x < reference.Width(); ++x) {
      const RgbColor expected = At(reference, x, y);
      const bool same = Same(expected, At(painted, x, y));
      result.differing += same ? 0 : 1;
      // Such a pixel belongs to no cell, but a difference there has already been counted.
      if (Same(expected, kTestBackground)) continue;
      auto& [shown, kept] = cells[{expected.red, expected.green}];
      ++shown;
      kept += same ? 1 : 0;
    }
  }
  for (const auto& [cell, counts] : cells) {
    // Cells that show on fewer than 4 pixels are not reported. The map is ordered, so the one
    // named is the first by i, then by j.
    if (counts.first >= 4 && counts.second == 0) {
      result.wholeCellMissed = "cell " + std::to_string(cell.first) + "," +
                               std::to_string(cell.second) + " on " +
                               std::to_string(counts.first) + " pixels";
      break;
    }
  }
  return result;
}

}  // namespace persplot::testing
