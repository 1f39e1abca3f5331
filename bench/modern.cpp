// Speed of the modern picture: drawing again from a kept surface (what a
// turn with the mouse costs), and a whole render from the formula.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/classic/shading.h"
#include "app/intake/edit_fields.h"
#include "app/intake/modern_fields.h"
#include "app/modern/modern_picture.h"
#include "app/modern/vector_picture.h"
#include "graph3d/box_space.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/frame.h"
#include "graph3d/geometry/camera.h"
#include "graph3d/painter.h"
#include "graph3d/raster/image_file.h"
#include "graph3d/surface_evaluation.h"

namespace persplot {
namespace {

ModernScene DefaultScene(int segments) {
  EditFields fields;
  fields.EditSegmX = std::to_string(segments);
  fields.EditSegmY = std::to_string(segments);
  ModernScene scene;
  FieldProblem problem;
  ReadModernFields(fields, scene, problem);
  return scene;
}

// The default scene turned a degree further at every frame, 500 x 500.
void BM_ModernRedraw(benchmark::State& state) {
  ModernScene scene = DefaultScene(static_cast<int>(state.range(0)));
  std::string message;
  const graph3d::Surface surface =
      *BuildSurface(scene.formula, scene.lattice, message);
  for (auto _ : state) {
    scene.camera.alpha += 1;
    const graph3d::FrameBuffer picture =
        PaintModernPicture(surface, scene.camera, scene.window, {500, 500}, {});
    benchmark::DoNotOptimize(picture.ScanLine(250)[750]);
  }
}
BENCHMARK(BM_ModernRedraw)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// From the formula to the picture: compile, evaluate the lattice, paint.
void BM_ModernRender(benchmark::State& state) {
  const ModernScene scene = DefaultScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string message;
    const graph3d::Surface surface =
        *BuildSurface(scene.formula, scene.lattice, message);
    const graph3d::FrameBuffer picture =
        PaintModernPicture(surface, scene.camera, scene.window, {500, 500}, {});
    benchmark::DoNotOptimize(picture.ScanLine(250)[750]);
  }
}
BENCHMARK(BM_ModernRender)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ModernRender)->Arg(1000)->Name("BM_ModernRender/process_time")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The new default: the box framed in the picture, the heights' automatic
// range, the painter in bands of rows on every core.
void BM_ModernFramedRender(benchmark::State& state) {
  const ModernScene scene = DefaultScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string message;
    const graph3d::Surface surface =
        *BuildSurface(scene.formula, scene.lattice, message);
    const graph3d::FrameBuffer picture = PaintModernPicture(
        surface, scene.camera, ModernAim(), {500, 500}, ModernLook());
    benchmark::DoNotOptimize(picture.ScanLine(250)[750]);
  }
}
BENCHMARK(BM_ModernFramedRender)->Arg(1000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Drawing again from a kept surface of 300 x 300 segments, 800 x 800, on
// one thread: flat cells (first argument 0) against smooth light (1), the
// default look otherwise; the normals kept with the surface as the
// programs keep them (second argument 1), or made for each picture (0).
// Smooth light costs at most half as much again as flat.
void BM_SmoothOverFlat(benchmark::State& state) {
  ModernScene scene = DefaultScene(300);
  std::string message;
  const graph3d::Surface surface =
      *BuildSurface(scene.formula, scene.lattice, message);
  ModernLook look;
  look.shading = state.range(0) == 1 ? Shading::kSmooth : Shading::kFlat;
  SurfaceNormals normals;
  ModernPainting how;
  how.threads = 1;
  if (state.range(1) == 1) how.normals = &normals;
  for (auto _ : state) {
    const graph3d::FrameBuffer picture = PaintModernPicture(
        surface, scene.camera, ModernAim(), {800, 800}, look, how);
    benchmark::DoNotOptimize(picture.ScanLine(400)[1200]);
  }
  state.SetLabel(state.range(1) == 1 ? "normals kept" : "normals each picture");
}
BENCHMARK(BM_SmoothOverFlat)->Args({0, 1})->Args({1, 1})->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

// Drawing again from a kept surface of 300 x 300 segments, 800 x 800, on
// one thread: no lines (0), 10 contour levels (1), and those on the floor
// too with 20 mesh lines each way (2). The contours are traced anew for
// every picture, as a turn with the mouse draws them.
void BM_LinesOverPlain(benchmark::State& state) {
  ModernScene scene = DefaultScene(300);
  std::string message;
  const graph3d::Surface surface =
      *BuildSurface(scene.formula, scene.lattice, message);
  ModernLook look;
  if (state.range(0) >= 1) look.lines.contourCount = 10;
  if (state.range(0) == 2) {
    look.lines.contourBase = true;
    look.lines.mesh = 20;
  }
  ModernPainting how;
  how.threads = 1;
  for (auto _ : state) {
    const graph3d::FrameBuffer picture = PaintModernPicture(
        surface, scene.camera, ModernAim(), {800, 800}, look, how);
    benchmark::DoNotOptimize(picture.ScanLine(400)[1200]);
  }
}
BENCHMARK(BM_LinesOverPlain)->Arg(0)->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond);

// The whole render with the classic colours (0), and with the axes box and
// colour by height with its colour bar (1), 500 x 500, not written.
void BM_ModernRenderComplete(benchmark::State& state) {
  const ModernScene scene = DefaultScene(static_cast<int>(state.range(0)));
  ModernLook look;
  if (state.range(1) == 1) {
    look.axes = true;
    look.colouring = Colouring::kHeight;
  }
  for (auto _ : state) {
    std::string message;
    const graph3d::Surface surface =
        *BuildSurface(scene.formula, scene.lattice, message);
    const graph3d::FrameBuffer picture = PaintModernPicture(
        surface, scene.camera, scene.window, {500, 500}, look);
    benchmark::DoNotOptimize(picture.ScanLine(250)[750]);
  }
  state.SetLabel(state.range(1) == 1 ? "axes+colour" : "classic colours");
}
BENCHMARK(BM_ModernRenderComplete)
    ->Args({100, 0})->Args({100, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole render to a file (to /dev/null), 500 x 500, as persplot-cli
// makes it: the classic colours to PNG (0), with the axes box and colour by
// height with its colour bar to PNG (1), and the same to SVG (2).
void BM_ModernRenderToFile(benchmark::State& state) {
  const ModernScene scene = DefaultScene(static_cast<int>(state.range(0)));
  const int variant = static_cast<int>(state.range(1));
  ModernLook look;
  if (variant > 0) {
    look.axes = true;
    look.colouring = Colouring::kHeight;
  }
  std::FILE* sink = std::fopen("/dev/null", "wb");
  for (auto _ : state) {
    std::string message;
    const graph3d::Surface surface =
        *BuildSurface(scene.formula, scene.lattice, message);
    if (variant == 2) {
      WriteModernVector(surface, scene.camera, scene.window, {500, 500}, look,
                        PictureFormat::kSvg, sink, "/dev/null", message);
    } else {
      const graph3d::FrameBuffer picture = PaintModernPicture(
          surface, scene.camera, scene.window, {500, 500}, look);
      graph3d::WritePngToStream(picture, sink, "/dev/null", message);
    }
  }
  std::fclose(sink);
  state.SetLabel(variant == 0   ? "png"
                 : variant == 1 ? "axes+colour png"
                                : "axes+colour svg");
}
BENCHMARK(BM_ModernRenderToFile)
    ->Args({100, 0})->Args({100, 1})->Args({100, 2})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// An SVG of a 300 x 300 surface with axes and colours, written to a file:
// its time, and its size in the counter "MB".
void BM_ModernSvg300(benchmark::State& state) {
  const ModernScene scene = DefaultScene(300);
  std::string message;
  const graph3d::Surface surface =
      *BuildSurface(scene.formula, scene.lattice, message);
  ModernLook look;
  look.axes = true;
  look.colouring = Colouring::kHeight;
  const std::string path = "/tmp/persplot-bench-" + std::to_string(getpid()) + ".svg";
  long bytes = 0;
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    WriteModernVector(surface, scene.camera, scene.window, {500, 500}, look,
                      PictureFormat::kSvg, file, path, message);
    bytes = std::ftell(file);
    std::fclose(file);
  }
  std::remove(path.c_str());
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ModernSvg300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The default scene's lattice, evaluated on one thread or on two.
void BM_LatticeEvaluation(benchmark::State& state) {
  const ModernScene scene = DefaultScene(static_cast<int>(state.range(0)));
  graph3d::PostfixProgram program;
  std::string message;
  graph3d::CompileExpression(scene.formula, message, program);
  const auto threads = static_cast<unsigned>(state.range(1));
  for (auto _ : state) {
    const graph3d::Surface surface =
        graph3d::EvaluateSurface(program, scene.lattice, threads);
    benchmark::DoNotOptimize(surface.Height(0, 0));
  }
  state.counters["points/s"] = benchmark::Counter(
      static_cast<double>(scene.lattice.PointCount()),
      benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LatticeEvaluation)
    ->Args({1000, 1})->Args({1000, 2})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The classic colours in the classic light, as the modern picture shades
// them by default.
graph3d::CellShader ClassicShader(const graph3d::View& view) {
  graph3d::Point3 light;
  graph3d::SetupLight(light, 60, 30, 1000);
  const graph3d::Point3 eye = view.Eye();
  return [eye, light](const graph3d::CellCorners& cell)
             -> std::optional<graph3d::RgbColor> {
    return ShadeFaceIn(cell.c1, cell.c2, cell.c3, eye, light, kFrontColor,
                       kBackColor);
  };
}

graph3d::FrameBuffer Background(std::int32_t width, std::int32_t height) {
  graph3d::FrameBuffer picture;
  picture.Resize(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* pixel = picture.ScanLine(y);
    for (std::int32_t x = 0; x < width; ++x, pixel += 3) {
      pixel[0] = kBackgroundColor.blue;
      pixel[1] = kBackgroundColor.green;
      pixel[2] = kBackgroundColor.red;
    }
  }
  return picture;
}

// The default scene's picture as the app draws it, painted by `threads`
// threads in bands of rows; turned a degree further at every frame.
graph3d::FrameBuffer PaintInBands(const graph3d::Surface& surface,
                                  const ModernScene& scene, double alpha,
                                  unsigned threads) {
  const graph3d::View view(scene.camera.alpha + alpha, scene.camera.beta,
                           scene.camera.distance, scene.window, 500, 500);
  graph3d::FrameBuffer picture = Background(500, 500);
  graph3d::PaintSurface(surface, view, ClassicShader(view), {}, picture,
                        {1, threads, nullptr});
  return picture;
}

// Painting a kept surface (a turn with the mouse) through the canvas, as
// the app does, and straight into the picture by one thread or two.
void BM_ModernRepaint(benchmark::State& state) {
  ModernScene scene = DefaultScene(static_cast<int>(state.range(0)));
  std::string message;
  const graph3d::Surface surface =
      *BuildSurface(scene.formula, scene.lattice, message);
  const auto threads = static_cast<unsigned>(state.range(1));
  double alpha = 0;
  for (auto _ : state) {
    alpha += 1;
    if (threads == 0) {
      scene.camera.alpha += 1;
      const graph3d::FrameBuffer picture = PaintModernPicture(
          surface, scene.camera, scene.window, {500, 500}, {});
      benchmark::DoNotOptimize(picture.ScanLine(250)[750]);
    } else {
      const graph3d::FrameBuffer picture =
          PaintInBands(surface, scene, alpha, threads);
      benchmark::DoNotOptimize(picture.ScanLine(250)[750]);
    }
  }
  state.SetLabel(threads == 0 ? "canvas" : std::to_string(threads) + " threads");
}
BENCHMARK(BM_ModernRepaint)
    ->Args({1000, 0})->Args({1000, 1})->Args({1000, 2})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The whole render of the default scene (compile, evaluate the lattice,
// paint), painted straight into the picture by one thread or in bands by
// two; beside BM_ModernRender, which paints through the canvas.
void BM_ModernRenderInBands(benchmark::State& state) {
  const ModernScene scene = DefaultScene(static_cast<int>(state.range(0)));
  const auto threads = static_cast<unsigned>(state.range(1));
  for (auto _ : state) {
    std::string message;
    const graph3d::Surface surface =
        *BuildSurface(scene.formula, scene.lattice, message);
    const graph3d::FrameBuffer picture = PaintInBands(surface, scene, 0, threads);
    benchmark::DoNotOptimize(picture.ScanLine(250)[750]);
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_ModernRenderInBands)->Args({1000, 1})->Args({1000, 2})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// A drag frame: the kept surface thinned to at most 250 segments a side
// (every k-th lattice line) in the box of set proportions, framed at
// 800 x 600 and painted by two threads; frames a second in "fps".
void BM_DragFrame(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  const ModernScene scene = DefaultScene(segments);
  std::string message;
  const graph3d::Surface surface =
      *BuildSurface(scene.formula, scene.lattice, message);
  const std::int32_t step = (segments + 249) / 250;
  const graph3d::Surface drawn = graph3d::ThinnedSurface(surface, step);
  graph3d::AxesBox box;
  box.low[0] = scene.lattice.x1;
  box.high[0] = scene.lattice.x2;
  box.low[1] = scene.lattice.y1;
  box.high[1] = scene.lattice.y2;
  const graph3d::HeightBounds heights = surface.LowestAndHighest();
  box.low[2] = heights.lowest;
  box.high[2] = heights.highest;
  const graph3d::BoxSpace space =
      graph3d::BoxSpace::Ratios(box, {}, graph3d::BoxSpace::Centre(box));
  graph3d::EyePosition eye{scene.camera.alpha, scene.camera.beta, 2.4,
                           graph3d::Projection::kCentral};
  const graph3d::PictureMapping mapping = graph3d::FrameMapping(
      graph3d::BoxFrame(space, eye), {0, 0, 640, 600}, 800, 600, {});
  for (auto _ : state) {
    eye.alpha += 1;
    const graph3d::View view(space, eye, mapping, 800, 600);
    graph3d::FrameBuffer picture = Background(800, 600);
    graph3d::PaintSurface(drawn, view, ClassicShader(view), {}, picture,
                          {1, 2, nullptr});
    benchmark::DoNotOptimize(picture.ScanLine(300)[1200]);
  }
  state.counters["fps"] =
      benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.SetLabel("every " + std::to_string(step) + " lines");
}
BENCHMARK(BM_DragFrame)->Arg(300)->Arg(1000)->Arg(2000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Thinning a kept surface for the drag frames: once per drag.
void BM_ThinSurface(benchmark::State& state) {
  const ModernScene scene = DefaultScene(static_cast<int>(state.range(0)));
  std::string message;
  const graph3d::Surface surface =
      *BuildSurface(scene.formula, scene.lattice, message);
  for (auto _ : state) {
    const graph3d::Surface thinned = graph3d::ThinnedSurface(surface, 8);
    benchmark::DoNotOptimize(thinned.Height(0, 0));
  }
}
BENCHMARK(BM_ThinSurface)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace persplot

BENCHMARK_MAIN();
