// The modern painter: draws a surface's cells into a picture, far cells
// before near ones from wherever the eye stands, each cut at the eye's
// plane, at the plot area's border and at the heights shown.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#include "graph3d/canvas.h"
#include "graph3d/cell_lines.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/smooth_cells.h"
#include "graph3d/surface.h"
#include "graph3d/types.h"
#include "graph3d/view.h"

namespace graph3d {

class FrameBuffer;
class PickBuffer;

// The cell between lattice points (i, j) and (i + 1, j + 1): c1 at (i, j),
// c2 at (i + 1, j), c3 at (i + 1, j + 1), c4 at (i, j + 1).
struct CellCorners {
  std::int32_t i = 0;
  std::int32_t j = 0;
  Point3 c1, c2, c3, c4;
};

// The colour of a cell, or nothing to leave the cell out. Painting in
// bands calls it from several threads at once.
using CellShader = std::function<std::optional<RgbColor>(const CellCorners&)>;

struct PaintOptions {
  bool edges = false;  // each cell's four edges after its faces
  RgbColor edgeColour{0, 0, 0};
  // Contour and mesh lines on each cell after its faces and edges, cut
  // where the cell is.
  CellLines lines{};
  // A cell within the picture whose corners make a convex quadrilateral
  // there goes to the canvas as that one polygon rather than as its two
  // triangles: the same area in the same colour, in half the shapes (what
  // a vector file is made of).
  bool wholeCells = false;
  // The heights shown (data units): what lies below `lowest` or above
  // `highest` is cut away, faces and edges, exactly at those heights.
  double lowest = -HUGE_VAL;
  double highest = HUGE_VAL;
  // Light that varies across each cell, when given: each triangle is lit
  // pixel by pixel from its corners' normals, and the cell shader is not
  // asked.
  const SmoothCells* smooth = nullptr;
  // Checked between rows of cells: once it is set, the painting ends with
  // EvaluationCancelled, the picture half drawn.
  const CancelFlag* cancel = nullptr;
};

// Paints every cell whose four corners are defined as the two triangles
// c1 c2 c3 and c3 c4 c1 in the shader's colour, onto a canvas of the
// view's size. Cells are painted so that none covers one nearer to the
// eye: the lattice is walked toward the point under the eye (in
// orthographic projection, toward the side the eye looks from) from each
// side, and within a cell the triangle farther from that point goes first.
void PaintSurface(const Surface& surface, const View& view,
                  const CellShader& shade, const PaintOptions& options,
                  Canvas& canvas);

// How PaintSurface paints straight into a frame buffer.
struct RasterPainting {
  int lineWidth = 1;  // of the edges, as RasterCanvas draws them
  // Threads painting at once, each its own rows of the picture, walking
  // the cells in the same order (0: one per core). The picture is the same
  // to the byte for any number.
  unsigned threads = 0;
  // If given, told which triangle each pixel shows. Reset it before each
  // picture (PickBuffer::Reset); one of another size than the picture's is
  // reset here.
  PickBuffer* pick = nullptr;
};

// PaintSurface onto RasterCanvas(picture, lineWidth), bytes and all.
void PaintSurface(const Surface& surface, const View& view,
                  const CellShader& shade, const PaintOptions& options,
                  FrameBuffer& picture, const RasterPainting& raster);

}  // namespace graph3d
