// Lines the painter draws on a cell right after its faces, besides its
// edges: the contour pieces within it and its edges on mesh lines. Drawn
// there, they are hidden wherever a nearer cell covers them.
#pragma once

#include <cstdint>
#include <span>

#include "graph3d/contours.h"
#include "graph3d/mesh_lines.h"
#include "graph3d/surface.h"
#include "graph3d/types.h"

namespace graph3d {

struct CellLines {
  const ContourLines* contours = nullptr;  // traced on the surface painted
  RgbColor contourColour{0, 0, 0};
  // A colour for each level, when given (one that reads on the colour the
  // surface has there); a level beyond them in contourColour.
  std::span<const RgbColor> levelColours;
  const MeshLines* mesh = nullptr;  // of the surface's lattice
  RgbColor meshColour{0, 0, 0};

  bool Any() const { return contours != nullptr || mesh != nullptr; }
};

// Calls stroke(from, to, colour, reach) for each line on cell (i, j), its
// ends in data units: the mesh's edges first, then the contour pieces.
// `reach` says which ends of a piece (kReachFrom, kReachTo) go on into the
// next cell: a painter draws them a little past the end, so that a nearer
// neighbour painted over the seam leaves no gap where the line goes on.
// The ends of a mesh edge and those on the lattice's border do not.
enum LineReach : unsigned { kReachFrom = 1u, kReachTo = 2u };

template <typename Stroke>
void ForEachCellLine(const Surface& surface, const CellLines& lines,
                     std::int32_t i, std::int32_t j, Stroke&& stroke) {
  if (lines.mesh != nullptr) {
    const unsigned edges = lines.mesh->CellEdges(i, j);
    if (edges != 0) {
      const Point3 c1 = surface.PointAt(i, j);
      const Point3 c2 = surface.PointAt(i + 1, j);
      const Point3 c3 = surface.PointAt(i + 1, j + 1);
      const Point3 c4 = surface.PointAt(i, j + 1);
      const RgbColor colour = lines.meshColour;
      if (edges & kMeshC1C2) stroke(c1, c2, colour, 0u);
      if (edges & kMeshC2C3) stroke(c2, c3, colour, 0u);
      if (edges & kMeshC3C4) stroke(c3, c4, colour, 0u);
      if (edges & kMeshC4C1) stroke(c4, c1, colour, 0u);
    }
  }
  if (lines.contours != nullptr) {
    const Lattice& lattice = surface.Grid();
    // A crossing keeps its edge's x or y to the bit.
    auto inside = [&](Point3 p) {
      return p.x != lattice.X(0) && p.x != lattice.X(lattice.segmentsX) &&
             p.y != lattice.Y(0) && p.y != lattice.Y(lattice.segmentsY);
    };
    for (const ContourSegment& piece : lines.contours->InCell(i, j)) {
      const auto level = static_cast<std::size_t>(piece.level);
      stroke(piece.from, piece.to,
             level < lines.levelColours.size() ? lines.levelColours[level]
                                               : lines.contourColour,
             (inside(piece.from) ? kReachFrom : 0u) |
                 (inside(piece.to) ? kReachTo : 0u));
    }
  }
}

}  // namespace graph3d
