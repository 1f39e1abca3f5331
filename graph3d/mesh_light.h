// What lights a mesh smoothly, as the lattice painter lights a surface:
// the normals at its points, the light, and the colours.
#pragma once

#include <cstdint>
#include <span>

#include "graph3d/pixel_light.h"
#include "graph3d/types.h"

namespace graph3d {

struct MeshLight {
  // Every mesh point's normal in the view's box space (MeshPointNormals);
  // a corner without one takes its face's own.
  std::span<const Point3> normals;
  // In box space, the eye where the view has it.
  const PixelLight* light = nullptr;
  // Colour by height instead of the faces' own colours, by the faces'
  // surface index: 256 entries dark to light, the first for heights (z)
  // at `low` or below, the last at `high` or above; a surface without one
  // (nullptr, or past the end) keeps its faces' colours.
  std::span<const RgbColor* const> palettes;
  double low = 0.0;
  double high = 0.0;

  // A height's place between low (0) and high (1); the middle where they
  // do not differ.
  double HeightShare(double z) const {
    const double span = high - low;
    return span > 0.0 ? (z - low) / span : 0.5;
  }

  const RgbColor* PaletteOf(std::int32_t surface) const {
    return surface >= 0 && static_cast<std::size_t>(surface) < palettes.size()
               ? palettes[static_cast<std::size_t>(surface)]
               : nullptr;
  }
};

}  // namespace graph3d
