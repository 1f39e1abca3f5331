// How the modern picture's cells are lit: the look's light source, and
// the shading the painter takes from it, flat or smooth.
#pragma once

#include <memory>
#include <vector>

#include "app/intake/modern_fields.h"
#include "app/modern/look.h"
#include "app/modern/surface_normals.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/lattice_normals.h"
#include "graph3d/painter.h"
#include "graph3d/pixel_light.h"
#include "graph3d/smooth_cells.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot {

// Where the light comes from, in the view's box space: a head light that
// turns with the eye, or a lamp at the light's angles (1000 box units
// away, as the classic picture has it).
graph3d::LightSource LightOf(const ModernLook& look, const ModernCamera& camera,
                             const graph3d::View& view);

// Everything the painter needs to light one picture's cells. `low` and
// `high`: the colours' range, for colour by height. The cells are lit in
// box space, so that a surface scaled along an axis is lit as the plain
// one.
class SurfaceLight {
 public:
  // A set `cancel` flag ends the smooth light's normals early with
  // graph3d::EvaluationCancelled. The normals are taken from `kept` (made
  // there when they are not yet) when given, made here otherwise.
  SurfaceLight(const graph3d::Surface& surface, const ModernLook& look,
               const ModernCamera& camera, const graph3d::View& view,
               double low, double high,
               const graph3d::CancelFlag* cancel = nullptr,
               SurfaceNormals* kept = nullptr);

  // The flat shader: one colour a cell. A cell whose shading would
  // overflow is left out rather than ending the picture.
  const graph3d::CellShader& Flat() const { return flat_; }
  // The smooth light, or none for flat cells.
  const graph3d::SmoothCells* Smooth() const {
    return smooth_ ? &cells_ : nullptr;
  }

 private:
  graph3d::CellShader flat_;
  bool smooth_ = false;
  SurfaceNormals own_;  // when the caller keeps none
  std::unique_ptr<graph3d::PixelLight> light_;
  graph3d::SmoothCells cells_;
};

}  // namespace persplot
