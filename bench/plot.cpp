// Whole headless plots of the default scene at growing grid sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "app/classic/headless_host.h"
#include "app/classic/plot_driver.h"
#include "app/intake/edit_fields.h"
#include "graph3d/draw3d.h"
#include "graph3d/draw3d_image.h"

namespace {

void BM_DefaultPlot(benchmark::State& state) {
  const auto segments = static_cast<int>(state.range(0));
  persplot::EditFields fields;
  fields.EditSegmX = std::to_string(segments);
  fields.EditSegmY = std::to_string(segments);
  // Built once outside the timed loop, so image setup is not measured and each iteration reuses
  // the same objects.
  graph3d::TDraw3D draw;
  graph3d::SetupImage(draw, 500, 500);
  persplot::HeadlessHost host;
  for (auto _ : state) {
    const auto outcome = persplot::RunClassicPlot(draw, fields, host);
    benchmark::DoNotOptimize(outcome);
    // Byte 750 is 3 * 250, the start of the middle pixel; using it keeps the drawing from being
    // optimized away.
    benchmark::DoNotOptimize(draw.Image.ScanLine(250)[750]);
  }
  // Cells of one iteration, 900 for 30 segments; the counter scales them by the iteration count
  // and divides by time.
  const double cells = static_cast<double>(segments) * segments;
  state.counters["cells/s"] =
      benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DefaultPlot)
    ->Arg(30)->Arg(100)->Arg(300)->Arg(1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
