// What the painter needs to light a surface's cells pixel by pixel rather
// than one colour a cell.
#pragma once

#include <vector>

#include "graph3d/lattice_normals.h"
#include "graph3d/pixel_light.h"
#include "graph3d/types.h"

namespace graph3d {

struct SmoothCells {
  // Every lattice point's normal in the view's box space, at index
  // j * PointsX() + i (LatticeNormals); a corner without one takes its
  // triangle's own.
  const std::vector<PackedNormal>* normals = nullptr;
  // Where they are not kept (`normals` null), they are worked out for the
  // cells that show, as they are painted. Not for a surface with rims
  // (their normals take the lattice's).
  const LatticeNormalMaker* normalMaker = nullptr;
  // Where the surface has rims, each rim point's (RimNormals), at its index
  // in the table; without them a rim point takes its triangle's own.
  const std::vector<PackedNormal>* rimNormals = nullptr;
  // In box space, the eye where the view has it.
  const PixelLight* light = nullptr;
  // The classic two colours: `front` on the side the faces' normals point
  // to, `back` on the other.
  RgbColor front{0, 0, 0};
  RgbColor back{0, 0, 0};
  // Colour by height instead, when given: 256 entries dark to light, the
  // first for heights at `low` or below, the last at `high` or above.
  const RgbColor* palette = nullptr;
  double low = 0.0;
  double high = 0.0;
};

}  // namespace graph3d
