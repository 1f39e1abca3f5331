// Speed of the modern picture: drawing again from a kept surface (what a
// turn with the mouse costs), and a whole render from the formula.
#include <benchmark/benchmark.h>

#include <string>

#include "app/edit_fields.h"
#include "app/modern_fields.h"
#include "app/modern_render.h"
#include "graph3d/expr/compiler.h"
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
