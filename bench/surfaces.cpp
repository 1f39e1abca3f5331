// Several and closed surfaces: the depth painter against the lattice
// painter of one surface, and the BSP tree a vector file is drawn from.
// With PERSPLOT_BENCH_PICTURES naming a folder, the pictures are written
// there once (PNG and SVG), to look at.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/modern/modern_picture.h"
#include "app/modern/surface_set.h"
#include "app/modern/surface_set_picture.h"
#include "app/picture/colours.h"
#include "app/picture/svg_canvas.h"
#include "graph3d/bsp_tree.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/surface_evaluation.h"
#include "graph3d/depth_painter.h"
#include "graph3d/flat_shading.h"
#include "graph3d/mesh.h"
#include "graph3d/mesh_normals.h"
#include "graph3d/painter.h"
#include "graph3d/raster/downsample.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/image_file.h"

namespace persplot {
namespace {

using graph3d::Point3;

constexpr std::int32_t kPicture = 800;
constexpr graph3d::RgbColor kSecondFront{60, 170, 90};
constexpr graph3d::RgbColor kSecondBack{200, 60, 160};

graph3d::Surface SurfaceOf(std::int32_t segments, double (*f)(double, double)) {
  graph3d::Surface surface({-3.0, 3.0, -3.0, 3.0, segments, segments});
  for (std::int32_t j = 0; j <= segments; ++j) {
    for (std::int32_t i = 0; i <= segments; ++i) {
      surface.SetHeight(i, j, f(surface.Grid().X(i), surface.Grid().Y(j)));
    }
  }
  return surface;
}

double Waves(double x, double y) { return std::sin(x) * std::cos(y); }
double Saddle(double x, double y) { return 0.12 * x * y - 0.1 * x; }

graph3d::Mesh TwoSurfaces(std::int32_t segments) {
  graph3d::Mesh mesh;
  graph3d::AddSurface(mesh, SurfaceOf(segments, Waves), kFrontColor,
                      kBackColor, 0);
  graph3d::AddSurface(mesh, SurfaceOf(segments, Saddle), kSecondFront,
                      kSecondBack, 1);
  return mesh;
}

graph3d::Mesh Torus(std::int32_t segments) {
  const double turn = 2 * std::numbers::pi;
  graph3d::Mesh mesh;
  graph3d::AddParametric(
      mesh, {0.0, turn, 0.0, turn, segments, segments},
      [](const double* u, const double* v, std::size_t count, Point3* out) {
        for (std::size_t k = 0; k < count; ++k) {
          const double ring = 1.0 + 0.4 * std::cos(v[k]);
          out[k] = {ring * std::cos(u[k]), ring * std::sin(u[k]),
                    0.4 * std::sin(v[k])};
        }
      },
      kFrontColor, kBackColor);
  return mesh;
}

// The box of the mesh in its own proportions.
graph3d::BoxSpace BoxOf(const graph3d::Mesh& mesh) {
  graph3d::AxesBox box;
  mesh.Bounds(box);
  return graph3d::BoxSpace::Ratios(
      box,
      {box.high[0] - box.low[0], box.high[1] - box.low[1],
       box.high[2] - box.low[2]},
      graph3d::BoxSpace::Centre(box));
}

// The box from the given angles, all of it in the picture.
graph3d::View ViewOf(const graph3d::BoxSpace& box, double alpha, double beta,
                     std::int32_t size) {
  const double reach = 1.1 * 3.0 / std::sqrt(8.0);
  return graph3d::View(
      box, {alpha, beta, 3.0, graph3d::Projection::kCentral},
      graph3d::PictureMapping::Stretched({-reach, reach, -reach, reach}, size,
                                         size),
      size, size);
}

const graph3d::LightSource& Light() {
  static const graph3d::LightSource light = graph3d::LightSource::FromDirection(
      graph3d::DirectionOfAngles(60.0, 30.0));
  return light;
}

graph3d::FrameBuffer White(std::int32_t size) {
  graph3d::FrameBuffer picture;
  picture.Resize(size, size);
  return picture;
}

graph3d::FrameBuffer PaintWithDepth(const graph3d::Mesh& mesh,
                                    const graph3d::View& view) {
  graph3d::FrameBuffer picture = White(view.Width());
  graph3d::PaintMeshWithDepth(
      mesh, graph3d::MeshFaceShader(mesh, view, Light(), graph3d::Lighting{}),
      view, {}, picture);
  return picture;
}

std::string PictureFolder() {
  const char* folder = std::getenv("PERSPLOT_BENCH_PICTURES");
  return folder != nullptr ? folder : "";
}

// Writes the SVG of the tree's polygons; returns its size in bytes.
std::size_t WriteSvg(const graph3d::BspTree& tree, const graph3d::Mesh& mesh,
                     const graph3d::View& view, const std::string& path) {
  const auto colours =
      graph3d::ShadeMeshFaces(mesh, view, Light(), graph3d::Lighting{});
  std::string text;
  std::size_t written = 0;
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
  auto drain = [&](std::string& chunk) {
    written += chunk.size();
    if (file != nullptr) std::fwrite(chunk.data(), 1, chunk.size(), file);
    chunk.clear();
  };
  AppendSvgStart(text, view.Width(), view.Height(), persplot::Background{}, 1.0);
  SvgCanvas canvas(text, drain);
  graph3d::PaintBspTree(tree, colours, view, canvas);
  AppendSvgEnd(text);
  drain(text);
  if (file != nullptr) std::fclose(file);
  return written;
}

// The lattice painter's cells in MeshFaceShader's light.
graph3d::CellShader LatticeShader(const graph3d::View& view) {
  return [&view](const graph3d::CellCorners& cell)
             -> std::optional<graph3d::RgbColor> {
    const graph3d::BoxSpace& box = view.Box();
    const Point3 eye = view.Eye();
    const Point3 c2 = box.ToBox(cell.c2);
    return graph3d::ShadeFlatFace(
        box.ToBox(cell.c1), c2, box.ToBox(cell.c3),
        {eye.x - c2.x, eye.y - c2.y, eye.z - c2.z}, Light().ToLight(c2),
        kFrontColor, kBackColor, graph3d::Lighting{});
  };
}

// Two crossing 300 x 300 surfaces, shaded and painted with the depth test
// at 800 x 800 (a turn with the mouse: the mesh is kept).
void BM_DepthPainterTwoSurfaces(benchmark::State& state) {
  const graph3d::Mesh mesh = TwoSurfaces(static_cast<std::int32_t>(state.range(0)));
  const graph3d::BoxSpace box = BoxOf(mesh);
  double alpha = 30.0;
  for (auto _ : state) {
    alpha += 1.0;
    const graph3d::FrameBuffer picture =
        PaintWithDepth(mesh, ViewOf(box, alpha, 30.0, kPicture));
    benchmark::DoNotOptimize(picture.ScanLine(400)[1200]);
  }
  if (const std::string folder = PictureFolder(); !folder.empty()) {
    const graph3d::View view = ViewOf(box, 30.0, 30.0, 2 * kPicture);
    std::string error;
    graph3d::WritePng(graph3d::Downsample(PaintWithDepth(mesh, view), 2),
                      folder + "/two_surfaces_supersampled.png", error);
  }
}
BENCHMARK(BM_DepthPainterTwoSurfaces)->Arg(300)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The point normals of smooth light for two 300 x 300 surfaces, as each
// picture of them takes: the coincident points searched for every time
// (0), or kept with the mesh (1), as the programs keep them.
void BM_MeshPointNormals(benchmark::State& state) {
  graph3d::Mesh mesh = TwoSurfaces(300);
  if (state.range(0) == 1) graph3d::KeepCoincidentPoints(mesh);
  const graph3d::BoxSpace box = BoxOf(mesh);
  for (auto _ : state) {
    benchmark::DoNotOptimize(graph3d::MeshPointNormals(mesh, box).data());
  }
}
BENCHMARK(BM_MeshPointNormals)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One 300 x 300 surface with the lattice painter, the same light and size.
void BM_LatticePainterOneSurface(benchmark::State& state) {
  const graph3d::Surface surface =
      SurfaceOf(static_cast<std::int32_t>(state.range(0)), Waves);
  // The box of both surfaces, as above.
  const graph3d::BoxSpace box =
      BoxOf(TwoSurfaces(static_cast<std::int32_t>(state.range(0))));
  double alpha = 30.0;
  for (auto _ : state) {
    alpha += 1.0;
    const graph3d::View view = ViewOf(box, alpha, 30.0, kPicture);
    graph3d::FrameBuffer picture = White(kPicture);
    graph3d::PaintSurface(surface, view, LatticeShader(view), {}, picture, {});
    benchmark::DoNotOptimize(picture.ScanLine(400)[1200]);
  }
}
BENCHMARK(BM_LatticePainterOneSurface)->Arg(300)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// From formulas to a PNG file, as the issue measures it: one 300 x 300
// surface by the lattice painter (0), two by the depth painter (1), each
// formula compiled and evaluated, the picture 800 x 800 encoded (written
// to /dev/null).
graph3d::Surface Evaluated(const std::string& formula, std::int32_t segments) {
  graph3d::PostfixProgram program;
  std::string message;
  graph3d::CompileExpression(formula, message, program);
  return graph3d::EvaluateSurface(program,
                                  {-3.0, 3.0, -3.0, 3.0, segments, segments});
}

void BM_FormulasToPng(benchmark::State& state) {
  const auto segments = static_cast<std::int32_t>(state.range(1));
  const bool two = state.range(0) == 1;
  const graph3d::BoxSpace box = BoxOf(TwoSurfaces(segments));
  std::FILE* sink = std::fopen("/dev/null", "wb");
  for (auto _ : state) {
    const graph3d::Surface waves = Evaluated("sin(x)*cos(y)", segments);
    const graph3d::View view = ViewOf(box, 30.0, 30.0, kPicture);
    graph3d::FrameBuffer picture = White(kPicture);
    if (two) {
      graph3d::Mesh mesh;
      graph3d::AddSurface(mesh, waves, kFrontColor, kBackColor, 0);
      graph3d::AddSurface(mesh, Evaluated("0.12*x*y-0.1*x", segments),
                          kSecondFront, kSecondBack, 1);
      graph3d::PaintMeshWithDepth(
          mesh, graph3d::MeshFaceShader(mesh, view, Light(), graph3d::Lighting{}),
          view, {}, picture);
    } else {
      graph3d::PaintSurface(
          waves, view,
          LatticeShader(view), {}, picture, {});
    }
    std::string error;
    graph3d::WritePngToStream(picture, sink, "/dev/null", error);
  }
  std::fclose(sink);
  state.SetLabel(two ? "two surfaces, depth painter" : "one, lattice painter");
}
BENCHMARK(BM_FormulasToPng)->Args({0, 300})->Args({1, 300})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The program's own path from formulas to a PNG, as persplot-cli render
// --modern takes it at 800 x 800: one 300 x 300 surface (0: compiled,
// evaluated, painted by the lattice painter in the frame of its box), or
// two (1: evaluated into one mesh, painted with the depth test, with the
// legend), the picture encoded (to /dev/null). The limit: two at
// most 2.5 times one.
SurfacePlan PlanOf(const std::string& formula, std::int32_t segments) {
  SurfacePlan plan;
  plan.formula = plan.label = formula;
  plan.lattice = {-3.0, 3.0, -3.0, 3.0, segments, segments};
  return plan;
}

ModernCamera BenchCamera() {
  ModernCamera camera;
  camera.alpha = 30.0;
  camera.beta = 30.0;
  camera.distance = 7.0;
  camera.lightAlpha = -30.0;
  camera.lightBeta = 60.0;
  return camera;
}

void BM_ProgramToPng(benchmark::State& state) {
  const auto segments = static_cast<std::int32_t>(state.range(1));
  const bool two = state.range(0) == 1;
  const PictureSize size{kPicture, kPicture};
  std::FILE* sink = std::fopen("/dev/null", "wb");
  for (auto _ : state) {
    std::string message;
    graph3d::FrameBuffer picture;
    if (two) {
      const std::optional<SurfaceSet> set = BuildSurfaceSet(
          {PlanOf("sin(x)*cos(y)", segments), PlanOf("0.12*x*y-0.1*x", segments)},
          {}, message);
      picture = PaintSurfaceSetFrame(*set, BenchCamera(), ModernAim{}, size,
                                     ModernLook{})
                    .picture;
    } else {
      const std::optional<graph3d::Surface> surface = BuildSurface(
          SurfaceFormula("sin(x)*cos(y)"),
          PlanOf("", segments).lattice, message);
      picture = PaintModernPicture(*surface, BenchCamera(), ModernAim{}, size,
                                   ModernLook{});
    }
    std::string error;
    graph3d::WritePngToStream(picture, sink, "/dev/null", error);
  }
  std::fclose(sink);
  state.SetLabel(two ? "two surfaces, depth painter" : "one, lattice painter");
}
BENCHMARK(BM_ProgramToPng)->Args({0, 300})->Args({1, 300})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// A 100 x 100 torus to SVG by the program's path (evaluated, BSP tree,
// written to /dev/null): the limit is 5 MB and 1 s.
void BM_ProgramTorusToSvg(benchmark::State& state) {
  const auto segments = static_cast<std::int32_t>(state.range(0));
  const double turn = 2 * std::numbers::pi;
  SurfacePlan plan;
  plan.kind = SurfaceKind::kParametric;
  plan.formula = plan.label =
      "(1+0.4*cos(v))*cos(u) ; (1+0.4*cos(v))*sin(u) ; 0.4*sin(v)";
  SplitParametric(plan.formula, plan.coordinates);
  plan.lattice = {0.0, turn, 0.0, turn, segments, segments};
  ModernAim aim;
  aim.dataUnits = true;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string message, error;
    const std::optional<SurfaceSet> set = BuildSurfaceSet({plan}, {}, message);
    std::FILE* file = std::tmpfile();
    WriteSurfaceSetVector(*set, BenchCamera(), aim, {kPicture, kPicture},
                          ModernLook{}, PictureFormat::kSvg, file, "svg",
                          error);
    bytes = static_cast<std::size_t>(std::ftell(file));
    std::fclose(file);
  }
  state.counters["svg_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ProgramTorusToSvg)->Arg(100)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(3);

// The BSP tree of a mesh built, then walked into an SVG (kept in memory),
// as a vector file of it is made: 0 the torus of range(1) segments, 1 two
// crossing surfaces of range(1) segments.
void BM_BspToSvg(benchmark::State& state) {
  const auto segments = static_cast<std::int32_t>(state.range(1));
  const graph3d::Mesh mesh =
      state.range(0) == 0 ? Torus(segments) : TwoSurfaces(segments);
  const graph3d::View view = ViewOf(BoxOf(mesh), 30.0, 35.0, kPicture);
  std::size_t bytes = 0;
  graph3d::BspStatistics stats;
  for (auto _ : state) {
    const graph3d::BspTree tree(mesh, view.Box());
    bytes = WriteSvg(tree, mesh, view, "");
    stats = tree.Statistics();
  }
  state.counters["faces"] = static_cast<double>(stats.faces);
  state.counters["polygons"] = static_cast<double>(stats.polygons);
  state.counters["splits"] = static_cast<double>(stats.splits);
  state.counters["depth"] = static_cast<double>(stats.depth);
  state.counters["svg_MB"] = static_cast<double>(bytes) / 1e6;
  if (const std::string folder = PictureFolder(); !folder.empty()) {
    const std::string name =
        (state.range(0) == 0 ? "torus_" : "two_surfaces_") +
        std::to_string(segments);
    const graph3d::BspTree tree(mesh, view.Box());
    WriteSvg(tree, mesh, view, folder + "/" + name + "_bsp.svg");
    std::string error;
    graph3d::WritePng(PaintWithDepth(mesh, view),
                      folder + "/" + name + "_depth.png", error);
  }
}
BENCHMARK(BM_BspToSvg)->Args({0, 100})->Args({1, 100})->Args({1, 300})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The tree alone, built once and walked from another side each time (a
// turn of a vector picture).
void BM_BspWalk(benchmark::State& state) {
  const graph3d::Mesh mesh = Torus(static_cast<std::int32_t>(state.range(0)));
  const graph3d::BoxSpace box = BoxOf(mesh);
  const graph3d::BspTree tree(mesh, box);
  double alpha = 0.0;
  for (auto _ : state) {
    alpha += 1.0;
    const graph3d::View view = ViewOf(box, alpha, 35.0, kPicture);
    std::size_t polygons = 0;
    tree.WalkBackToFront(view, [&](const Point3*, int, std::uint32_t) {
      ++polygons;
    });
    benchmark::DoNotOptimize(polygons);
  }
}
BENCHMARK(BM_BspWalk)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace persplot

BENCHMARK_MAIN();
