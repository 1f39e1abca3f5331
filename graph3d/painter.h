// The modern painter: draws a surface's cells into a picture, far cells
// before near ones from wherever the eye stands, each cut at the eye's
// plane and at the picture's border.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "graph3d/canvas.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/surface.h"
#include "graph3d/types.h"
#include "graph3d/view.h"

namespace graph3d {

// The cell between lattice points (i, j) and (i + 1, j + 1): c1 at (i, j),
// c2 at (i + 1, j), c3 at (i + 1, j + 1), c4 at (i, j + 1).
struct CellCorners {
  std::int32_t i = 0;
  std::int32_t j = 0;
  Point3 c1, c2, c3, c4;
};

// The colour of a cell, or nothing to leave the cell out.
using CellShader = std::function<std::optional<RgbColor>(const CellCorners&)>;

struct PaintOptions {
  bool edges = false;  // each cell's four edges after its faces
  RgbColor edgeColour{0, 0, 0};
  // A cell within the picture whose corners make a convex quadrilateral
  // there goes to the canvas as that one polygon rather than as its two
  // triangles: the same area in the same colour, in half the shapes (what
  // a vector file is made of).
  bool wholeCells = false;
  // Checked between rows of cells: once it is set, the painting ends with
  // EvaluationCancelled, the picture half drawn.
  const CancelFlag* cancel = nullptr;
};

// Paints every cell whose four corners are defined as the two triangles
// c1 c2 c3 and c3 c4 c1 in the shader's colour, onto a canvas of the
// view's size. Cells are painted so that none covers one nearer to the
// eye: the lattice is walked toward the point under the eye from each
// side, and within a cell the triangle farther from that point goes first.
void PaintSurface(const Surface& surface, const View& view,
                  const CellShader& shade, const PaintOptions& options,
                  Canvas& canvas);

}  // namespace graph3d
