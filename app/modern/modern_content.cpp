#include "app/modern/modern_content.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/classic/shading.h"
#include "app/modern/colour_bar.h"
#include "graph3d/fault.h"
#include "graph3d/geometry/camera.h"
#include "graph3d/painter.h"

namespace persplot {
namespace {

constexpr double kLightDistance = 1000.0;

// Below this every product and sum of the shading stays finite, so no
// fault can arise; larger coordinates take the checked path.
constexpr double kSafeCoordinate = 1e150;

// A box beyond this is not drawn: its corners' camera coordinates must
// stay well within what the clipper takes.
constexpr double kLargestBox = 1e100;

constexpr double kSmallestLabel = 9.0;
constexpr double kLargestLabel = 32.0;
constexpr double kLabelShare = 0.026;  // of the picture's smaller side

bool Small(graph3d::Point3 p) {
  return std::fabs(p.x) < kSafeCoordinate && std::fabs(p.y) < kSafeCoordinate &&
         std::fabs(p.z) < kSafeCoordinate;
}

// Where a height lies between the lowest and the highest, 0 ... 1; the
// middle when they are one. In halves, so that a span beyond the largest
// double stays finite.
class HeightScale {
 public:
  HeightScale(double low, double high)
      : lowHalf_(low / 2),
        perHalf_(high > low ? 1.0 / (high / 2 - low / 2) : 0.0),
        flat_(!(high > low)) {}
  double operator()(double height) const {
    if (flat_) return 0.5;
    return (height / 2 - lowHalf_) * perHalf_;
  }

 private:
  double lowHalf_;
  double perHalf_;
  bool flat_;
};

// `low` and `high`: the surface's CellHeightRange, for colour by height.
graph3d::CellShader MakeShader(const ModernLook& look, double low, double high,
                               graph3d::Point3 eye, graph3d::Point3 light) {
  // The classic rule, cell by cell; a cell whose shading would overflow
  // is left out rather than ending the picture.
  auto shadeIn = [eye, light](const graph3d::CellCorners& cell,
                              graph3d::RgbColor front, graph3d::RgbColor back)
      -> std::optional<graph3d::RgbColor> {
    if (Small(cell.c1) && Small(cell.c2) && Small(cell.c3) && Small(eye)) {
      return ShadeFaceIn(cell.c1, cell.c2, cell.c3, eye, light, front, back);
    }
    try {
      return ShadeFaceIn(cell.c1, cell.c2, cell.c3, eye, light, front, back);
    } catch (const graph3d::FloatingPointFault&) {
      return std::nullopt;
    }
  };
  if (look.colouring != Colouring::kHeight) {
    return [shadeIn](const graph3d::CellCorners& cell) {
      return shadeIn(cell, kFrontColor, kBackColor);
    };
  }
  const HeightScale scale(low, high);
  const graph3d::RgbColor* entries = PaletteEntries(look.palette);
  return [shadeIn, scale, entries](const graph3d::CellCorners& cell) {
    const graph3d::RgbColor base = entries[PaletteIndex(
        scale(CellHeight(cell.c1.z, cell.c2.z, cell.c3.z, cell.c4.z)))];
    return shadeIn(cell, base, base);
  };
}

}  // namespace

double LabelSize(PictureSize size) {
  const double side = std::min(size.width, size.height);
  return std::clamp(std::round(kLabelShare * side), kSmallestLabel,
                    kLargestLabel);
}

bool CellHeightRange(const graph3d::Surface& surface, double& low,
                     double& high) {
  const graph3d::Lattice& lattice = surface.Grid();
  low = HUGE_VAL;
  high = -HUGE_VAL;
  for (std::int32_t j = 0; j < lattice.segmentsY; ++j) {
    for (std::int32_t i = 0; i < lattice.segmentsX; ++i) {
      const double h = CellHeight(surface.Height(i, j), surface.Height(i + 1, j),
                                  surface.Height(i + 1, j + 1),
                                  surface.Height(i, j + 1));
      if (std::isnan(h)) continue;
      low = std::min(low, h);
      high = std::max(high, h);
    }
  }
  return low <= high;
}

bool AxesBoxOf(const graph3d::Surface& surface, graph3d::AxesBox& box) {
  const graph3d::Lattice& lattice = surface.Grid();
  const double lowest = surface.LowestHeight();
  const double highest = surface.HighestHeight();
  box.low[0] = std::min(lattice.x1, lattice.x2);
  box.high[0] = std::max(lattice.x1, lattice.x2);
  box.low[1] = std::min(lattice.y1, lattice.y2);
  box.high[1] = std::max(lattice.y1, lattice.y2);
  box.low[2] = lowest;
  box.high[2] = highest;
  for (int k = 0; k < 3; ++k) {
    if (!(std::fabs(box.low[k]) <= kLargestBox) ||
        !(std::fabs(box.high[k]) <= kLargestBox)) {
      return false;
    }
  }
  return true;
}

void PaintModernContent(const graph3d::Surface& surface,
                        const ModernCamera& camera, const graph3d::View& view,
                        const ModernLook& look, double fontSize,
                        bool wholeCells, graph3d::Canvas& canvas,
                        const graph3d::CancelFlag* cancel) {
  graph3d::Point3 light;
  graph3d::SetupLight(light, camera.lightAlpha, camera.lightBeta,
                      kLightDistance);
  double low = 0.0, high = 0.0;
  const bool colourBar = look.colouring == Colouring::kHeight &&
                         CellHeightRange(surface, low, high);
  const graph3d::CellShader shade =
      MakeShader(look, low, high, view.Eye(), light);
  graph3d::PaintOptions options;
  options.edges = look.edges;
  options.edgeColour = kEdgeColor;
  options.wholeCells = wholeCells;
  options.cancel = cancel;

  graph3d::AxesStyle style;
  style.fontSize = fontSize;
  graph3d::AxesBox box;
  const bool axes = look.axes && AxesBoxOf(surface, box);
  graph3d::AxesLayout layout;
  if (axes) {
    layout = graph3d::LayOutAxes(view, box, style, canvas);
    graph3d::PaintHiddenEdges(view, layout, style, canvas);
  }
  graph3d::PaintSurface(surface, view, shade, options, canvas);
  if (axes) graph3d::PaintVisibleAxes(view, layout, style, canvas);

  if (colourBar) {
    const ColourBarLayout bar = LayOutColourBar(
        view.Width(), view.Height(), low, high, fontSize, canvas);
    PaintColourBar(bar, look.palette, style, view.Width(), view.Height(),
                   canvas);
  }
}

}  // namespace persplot
