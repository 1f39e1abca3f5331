// Speed of the modern picture: drawing again from a kept surface (what a
// turn with the mouse costs), and a whole render from the formula.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/intake/edit_fields.h"
#include "app/intake/modern_fields.h"
#include "app/modern/modern_picture.h"
#include "app/modern/vector_picture.h"
#include "graph3d/expr/compiler.h"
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

}  // namespace
}  // namespace persplot

BENCHMARK_MAIN();
