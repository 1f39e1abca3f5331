/*
 * The constructor turns a look, a camera and a view into what the painter lights cells with.
 * LightOf picks one source, which the flat shader and the smooth light share, so both agree on
 * where the light stands. The flat shader is built in either mode; only smooth shading goes on to
 * prepare normals, a PixelLight and the filled cells_. cells_ holds pointers to light_ and to
 * normals in own_ or in the caller's kept object, so a kept object must outlive the use of
 * Smooth().
 */
#include "app/modern/surface_light.h"

#include <cmath>
#include <optional>

#include "app/modern/modern_content.h"
#include "app/modern/palette.h"
#include "app/picture/colours.h"
#include "graph3d/fault.h"
#include "graph3d/flat_shading.h"
#include "graph3d/geometry/camera.h"

namespace persplot {
namespace {

constexpr double kLightDistance = 1000.0;

// Below this every product and sum of the shading stays finite, so no
// fault can arise; larger coordinates take the checked path.
constexpr double kSafeCoordinate = 1e150;

bool Small(graph3d::Point3 p) {
  return std::fabs(p.x) < kSafeCoordinate && std::fabs(p.y) < kSafeCoordinate &&
         std::fabs(p.z) < kSafeCoordinate;
}

// Where a height lies between the lowest and the highest, 0 ... 1; the
// middle when they are one. In halves, so that a span beyond the largest
// double stays finite.
class HeightScale {
 public:
  // For low 2 and high 6, lowHalf_ is 1 and perHalf_ is 1 / (3 - 1) = 0.5, so height 4 gives (2 -
  // 1) * 0.5 = 0.5. The test is written as !(high > low) so that a NaN bound also counts as flat.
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

graph3d::CellShader FlatShader(const ModernLook& look, double low, double high,
                               const graph3d::View& view,
                               const graph3d::LightSource& source) {
  const graph3d::BoxSpace space = view.Box();
  const graph3d::Point3 eye = view.Eye();
  const graph3d::Lighting lighting = look.lighting;
  auto shadeIn = [space, eye, source, lighting](
                     const graph3d::CellCorners& cell, graph3d::RgbColor front,
                     graph3d::RgbColor back) -> std::optional<graph3d::RgbColor> {
    const graph3d::Point3 c1 = space.ToBox(cell.c1);
    const graph3d::Point3 c2 = space.ToBox(cell.c2);
    const graph3d::Point3 c3 = space.ToBox(cell.c3);
    // The directions to the eye and to the light are both taken from c2, and the face is given by
    // three corners; the fourth counts only in the height that picks a colour.
    auto shade = [&] {
      const graph3d::Point3 toEye{eye.x - c2.x, eye.y - c2.y, eye.z - c2.z};
      return graph3d::ShadeFlatFace(c1, c2, c3, toEye, source.ToLight(c2),
                                    front, back, lighting);
    };
    // A NaN coordinate fails every comparison in Small, so it takes the path that catches the
    // fault as well.
    if (Small(c1) && Small(c2) && Small(c3) && Small(eye)) return shade();
    try {
      return shade();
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
  // Both sides get the same base colour here, so front and back differ by their light alone.
  return [shadeIn, scale, entries](const graph3d::CellCorners& cell) {
    const graph3d::RgbColor base = entries[PaletteIndex(
        scale(CellHeight(cell.c1.z, cell.c2.z, cell.c3.z, cell.c4.z)))];
    return shadeIn(cell, base, base);
  };
}

}  // namespace

graph3d::LightSource LightOf(const ModernLook& look, const ModernCamera& camera,
                             const graph3d::View& view) {
  if (look.headLight) {
    return graph3d::LightSource::HeadLight(view.Right(), view.Up(),
                                           view.Normal());
  }
  graph3d::Point3 light;
  graph3d::SetupLight(light, camera.lightAlpha, camera.lightBeta,
                      kLightDistance);
  return graph3d::LightSource::AtPoint(light);
}

SurfaceLight::SurfaceLight(const graph3d::Surface& surface,
                           const ModernLook& look, const ModernCamera& camera,
                           const graph3d::View& view, double low, double high,
                           const graph3d::CancelFlag* cancel,
                           SurfaceNormals* kept) {
  const graph3d::LightSource source = LightOf(look, camera, view);
  flat_ = FlatShader(look, low, high, view, source);
  smooth_ = look.shading == Shading::kSmooth;
  // Smooth() tests smooth_, so the unfilled cells_ is not handed out for flat shading.
  if (!smooth_) return;
  const graph3d::Point3 scale = view.Box().Scale();
  SurfaceNormals& normals = kept != nullptr ? *kept : own_;
  // MakeFor has to run before LendTo, which lends whatever MakeFor left ready.
  normals.MakeFor(surface, {scale.x, scale.y, scale.z}, cancel);
  light_ = std::make_unique<graph3d::PixelLight>(look.lighting, source,
                                                 view.Eye());
  normals.LendTo(cells_);
  cells_.light = light_.get();
  cells_.front = kFrontColor;
  cells_.back = kBackColor;
  if (look.colouring == Colouring::kHeight) {
    cells_.palette = PaletteEntries(look.palette);
    cells_.low = low;
    cells_.high = high;
  }
}

}  // namespace persplot
