// Speed of the rasterizer: lines, triangle fills and whole faces.
//
// Each benchmark draws one primitive per iteration, cycling through a fixed
// set, so the Time column is the cost of one call; "pixels/s" counts the
// pixels those calls wrote.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graph3d/draw3d.h"
#include "graph3d/geometry/camera.h"
#include "graph3d/geometry/projection.h"
#include "graph3d/draw3d_face.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/draw3d_image.h"
#include "graph3d/raster/line.h"
#include "graph3d/raster/triangle.h"

namespace graph3d {
namespace {

struct Line {
  PixelPoint from, to;
};
struct Triangle {
  PixelPoint a, b, c;
};
struct Face {
  Point3 a, b, c;
};

FrameBuffer WhiteBuffer() {
  FrameBuffer image;
  image.Resize(500, 500);
  return image;
}

std::int64_t CountDrawn(const FrameBuffer& image) {
  std::int64_t drawn = 0;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* row = image.ScanLine(y);
    for (int x = 0; x < image.Width(); ++x) {
      drawn += !(row[3 * x] == 255 && row[3 * x + 1] == 255 &&
                 row[3 * x + 2] == 255);
    }
  }
  return drawn;
}

// Pixels written by one pass over all the shapes, each on a fresh buffer.
template <typename Shape, typename DrawFn>
std::int64_t PixelsPerPass(const std::vector<Shape>& shapes, DrawFn draw) {
  std::int64_t pixels = 0;
  for (const Shape& shape : shapes) {
    FrameBuffer image = WhiteBuffer();
    draw(image, shape);
    pixels += CountDrawn(image);
  }
  return pixels;
}

void Report(benchmark::State& state, std::size_t shapes,
            std::int64_t pixels_per_pass) {
  const double passes =
      static_cast<double>(state.iterations()) / static_cast<double>(shapes);
  state.SetItemsProcessed(state.iterations());
  state.counters["pixels/s"] =
      benchmark::Counter(passes * static_cast<double>(pixels_per_pass),
                         benchmark::Counter::kIsRate);
  state.counters["px/call"] =
      static_cast<double>(pixels_per_pass) / static_cast<double>(shapes);
}

void DrawLineOf(FrameBuffer& image, const Line& l) {
  DrawLine(image, l.from, l.to, 0, 0, 0);
}

void RunLines(benchmark::State& state, const std::vector<Line>& lines) {
  FrameBuffer image = WhiteBuffer();
  std::size_t i = 0;
  for (auto _ : state) {
    DrawLineOf(image, lines[i]);
    if (++i == lines.size()) i = 0;
    benchmark::ClobberMemory();
  }
  Report(state, lines.size(), PixelsPerPass(lines, DrawLineOf));
}

// Eight pixels out from a centre in sixteen directions.
void BM_DrawLineShort(benchmark::State& state) {
  std::vector<Line> lines;
  const PixelPoint ends[] = {{8, 0},  {8, 3},   {8, 8},   {3, 8},
                             {0, 8},  {-3, 8},  {-8, 8},  {-8, 3},
                             {-8, 0}, {-8, -3}, {-8, -8}, {-3, -8},
                             {0, -8}, {3, -8},  {8, -8},  {8, -3}};
  for (const PixelPoint& e : ends) {
    lines.push_back({{250, 250}, {250 + e.x, 250 + e.y}});
  }
  RunLines(state, lines);
}
BENCHMARK(BM_DrawLineShort);

// Across the whole picture: horizontal, vertical, diagonal, shallow, steep.
void BM_DrawLineLong(benchmark::State& state) {
  RunLines(state, {{{0, 250}, {499, 250}},
                   {{250, 0}, {250, 499}},
                   {{0, 0}, {499, 499}},
                   {{0, 499}, {499, 0}},
                   {{0, 100}, {499, 400}},
                   {{100, 0}, {400, 499}},
                   {{499, 120}, {0, 380}},
                   {{380, 0}, {120, 499}}});
}
BENCHMARK(BM_DrawLineLong);

void FillTriangleOf(FrameBuffer& image, const Triangle& t) {
  FillTriangle(image, t.a, t.b, t.c, 100, 150, 200);
}

void RunTriangles(benchmark::State& state,
                  const std::vector<Triangle>& triangles) {
  FrameBuffer image = WhiteBuffer();
  std::size_t i = 0;
  for (auto _ : state) {
    FillTriangleOf(image, triangles[i]);
    if (++i == triangles.size()) i = 0;
    benchmark::ClobberMemory();
  }
  Report(state, triangles.size(), PixelsPerPass(triangles, FillTriangleOf));
}

// Spans of one to three pixels, as far-away cells give.
void BM_FillTriangleSmall(benchmark::State& state) {
  RunTriangles(state, {{{200, 200}, {200, 200}, {200, 200}},
                       {{210, 200}, {211, 200}, {210, 201}},
                       {{220, 200}, {222, 201}, {221, 202}},
                       {{230, 202}, {232, 200}, {230, 200}},
                       {{240, 200}, {242, 202}, {240, 202}}});
}
BENCHMARK(BM_FillTriangleSmall);

// About the size of a cell of the default plot.
void BM_FillTriangleMedium(benchmark::State& state) {
  RunTriangles(state, {{{200, 200}, {216, 203}, {205, 214}},
                       {{300, 300}, {288, 310}, {302, 318}},
                       {{100, 350}, {118, 352}, {112, 340}}});
}
BENCHMARK(BM_FillTriangleMedium);

// Most of the picture.
void BM_FillTriangleLarge(benchmark::State& state) {
  RunTriangles(state, {{{10, 10}, {490, 60}, {200, 490}},
                       {{480, 480}, {20, 400}, {300, 15}}});
}
BENCHMARK(BM_FillTriangleLarge);

// The faces of the default plot: z = -4 exp(-x^2 - y^2) over -2..2 in 30 by
// 30 cells, seen with the control panel's initial camera and window.
void BM_DrawFaceDefaultPlot(benchmark::State& state) {
  TDraw3D draw;
  SetupImage(draw, 500, 500);
  draw.ViewAlpha = 20;
  draw.ViewBeta = 30;
  draw.ViewDistance = 7;
  SetupCamera(draw);
  draw.WinX1 = -3.5;
  draw.WinX2 = 3;
  draw.WinY1 = -4;
  draw.WinY2 = 2.25;
  SetWindow(draw);
  const auto surface = [](double x, double y) -> Point3 {
    return {x, y, -4 * std::exp(-x * x - y * y)};
  };
  std::vector<Face> faces;
  const double step = 4.0 / 30;
  for (int row = 0; row < 30; ++row) {
    for (int column = 0; column < 30; ++column) {
      const double x = -2 + column * step;
      const double y = -2 + row * step;
      const Point3 c1 = surface(x, y), c2 = surface(x + step, y),
                   c3 = surface(x + step, y + step), c4 = surface(x, y + step);
      faces.push_back({c1, c2, c3});
      faces.push_back({c3, c4, c1});
    }
  }

  std::size_t i = 0;
  for (auto _ : state) {
    const Face& f = faces[i];
    DrawFace(draw, f.a, f.b, f.c, 100, 150, 200);
    if (++i == faces.size()) i = 0;
    benchmark::ClobberMemory();
  }
  Report(state, faces.size(),
         PixelsPerPass(faces, [&](FrameBuffer& image, const Face& f) {
           std::swap(draw.Image, image);
           DrawFace(draw, f.a, f.b, f.c, 100, 150, 200);
           std::swap(draw.Image, image);
         }));
}
BENCHMARK(BM_DrawFaceDefaultPlot);

}  // namespace
}  // namespace graph3d

BENCHMARK_MAIN();
