/*
 * Attaches a shared rim table to a surface when its undefined points number more than zero but
 * fewer than all, because only then does an edge between defined and undefined ground exist.
 */
#include "app/modern/surface_rims.h"

#include <cstdint>
#include <memory>

#include "graph3d/surface_evaluation.h"

namespace persplot {

void KeepRims(const graph3d::PostfixProgram& program, Renderer language,
              const graph3d::CancelFlag* cancel, graph3d::Surface& surface) {
  const std::int64_t undefined = surface.Undefined().count;
  const auto points = static_cast<std::int64_t>(surface.Grid().PointCount());
  if (language != Renderer::kModern || undefined == 0 || undefined == points) {
    return;
  }
  surface.KeepRims(std::make_shared<const graph3d::RimTable>(
      graph3d::EvaluateRims(program, surface, cancel)));
}

}  // namespace persplot
