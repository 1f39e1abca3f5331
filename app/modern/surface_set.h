// Several surfaces, explicit and parametric, evaluated once into one mesh:
// what the modern picture draws where no lattice order exists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/intake/surface_list.h"
#include "app/modern/palette.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/modern_compiler.h"
#include "graph3d/box_space.h"
#include "graph3d/mesh.h"
#include "graph3d/surface.h"
#include "graph3d/types.h"

namespace persplot {

// One surface of the set, as the legend and the messages name it.
struct SetMember {
  std::string label;
  graph3d::RgbColor colour;  // its front's; the legend's swatch
  std::optional<Palette> palette;  // its own: coloured by height in it
  std::int64_t points = 0;   // of its lattice
  graph3d::UndefinedPoints undefined;  // in the modern language's words
};

struct SurfaceSet {
  // The faces of all surfaces; a face's `surface` indexes `members`.
  graph3d::Mesh mesh;
  std::vector<SetMember> members;
  // The mesh's Bounds, worked out once: false when there is no face.
  bool defined = false;
  graph3d::AxesBox bounds;
};

// The qualitative palette the surfaces take in turn when they name no
// colour, light enough for the light to show their shape; the first is the
// classic front colour.
graph3d::RgbColor SurfaceColour(std::size_t index);
// The back of a surface of colour `front` in a set of several: the front
// toward gray, so that each surface's two sides stay its own. A lone
// surface of the default colour keeps the classic back colour.
graph3d::RgbColor BackColourOf(graph3d::RgbColor front);

// Compiles every plan in the modern language (parametric ones over u and
// v) with the parameters' values and evaluates it on its lattice. On a
// compile error returns nothing with "surface N (label): message" in
// `message`. A set `cancel` flag ends the work with
// graph3d::EvaluationCancelled.
std::optional<SurfaceSet> BuildSurfaceSet(
    const std::vector<SurfacePlan>& plans,
    const graph3d::ParameterValues& values, std::string& message,
    const graph3d::CancelFlag* cancel = nullptr);

}  // namespace persplot
