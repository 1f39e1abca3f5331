// The rims of a surface's holes: where the defined part ends inside a
// lattice cell, so that a cell with both defined and undefined corners
// draws its defined part, cut there, instead of nothing.
//
// The rim is found by bisection on the sides of the painter's triangles:
// the cells' edges and the diagonal c1-c3 it splits cells along. A side
// whose ends differ is crossed once; a side of such a triangle whose ends
// agree is tried at its middle, and crossed twice where that differs (the
// rim of a round hole runs across a side near where it lies along it).
// Between two crossings the rim is followed into the triangle, halving it
// along the perpendicular of its chord, until it is straight to within a
// small part of a cell. All this is done once with the surface; drawing
// from any view takes the rims as they are.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "graph3d/surface.h"
#include "graph3d/types.h"

namespace graph3d {

// Writes the formula's height at (xs[k], ys[k]) to heights[k], NaN where it
// has none; the three spans are of one size. Called with all the points of
// a step at once, so that a batch evaluator can take them together.
using HeightsAt = std::function<void(std::span<const double> xs,
                                     std::span<const double> ys,
                                     std::span<double> heights)>;

// A lattice edge from point (i, j) to (i + 1, j), (i, j + 1) or
// (i + 1, j + 1).
enum class LatticeEdge : std::uint8_t { kAlongX, kAlongY, kDiagonal };

// The painter's two triangles of cell (i, j): c1 c2 c3 and c3 c4 c1, with
// c1 at (i, j), c2 at (i + 1, j), c3 at (i + 1, j + 1), c4 at (i, j + 1).
enum class CellTriangle : std::uint8_t { kC1C2C3, kC3C4C1 };

// A point of a rim, the last point found defined as far as the bisection
// got, on a lattice edge or inside a cell triangle.
struct RimPoint {
  std::int32_t i = 0;  // the edge's first end, or the triangle's cell
  std::int32_t j = 0;
  bool inside = false;  // inside `triangle`, not on `edge`
  LatticeEdge edge = LatticeEdge::kAlongX;
  CellTriangle triangle = CellTriangle::kC1C2C3;
  double along = 0.0;  // on an edge: 0 ... 1 from (i, j)
  Point3 position;     // with the height there
  // The defined lattice point nearest to it, among the corners of the
  // cells about its own; -1 where none is.
  std::int32_t nearI = -1;
  std::int32_t nearJ = -1;
  // For its normal, in the formula's units: the way the rim runs through
  // it (along the pieces on either side, height included), and a short
  // step from it into the defined part, across the rim, to a point found
  // defined there (with the change of height); 0 where not found.
  Point3 run;
  Point3 inward;
};

// How finely rims are followed.
struct RimOptions {
  // Bisections per crossing: the rim within 2^-20 of the way searched.
  // Where the formula ends at a root (sqrt(1 - x^2 - y^2)) the height
  // climbs as the root of the distance from the rim, so a rim point's
  // height is off by the root of that, 1/1000 of the rise across a cell
  // (at 10 steps 1/30, enough to tilt the thin triangles along the rim to
  // their other side and to make the rim's outline jagged).
  int steps = 20;
  // How often a piece of rim inside a triangle may be halved: up to
  // 2^depth - 1 points between its two crossings.
  int depth = 3;
  // A piece counts as straight once the point found half way along it lies
  // within this part of a cell of its chord.
  double straight = 1.0 / 256;
};

inline constexpr int kMostPartCorners = 32;

// A corner of a cell triangle's defined part: a lattice point (its index
// j * PointsX() + i, as the lattice's normals are kept) or a rim point (its
// index in RimTable::Points()).
struct PartCorner {
  Point3 position;
  bool onRim = false;
  std::size_t index = 0;
};

// The defined part of a cell triangle: one polygon, or a few where the
// rim cuts the triangle into separate pieces, each from the crossing where
// its outline enters the defined part round in the triangle's own order
// (c1 c2 c3, or c3 c4 c1), the pieces' corners one after the other; a
// piece need not lie in one plane nor be convex. Its triangles cover it
// once in the plane of x and y, as corner indices, turning as the
// triangle does (so a painter tells the side seen as for a whole one).
struct DefinedPart {
  int count = 0;  // corners; 0 where nothing of the triangle is defined
  PartCorner corners[kMostPartCorners];
  int triangleCount = 0;
  std::uint8_t triangles[kMostPartCorners - 2][3];
};

class RimTable {
 public:
  // Whether the triangle is cut: it has a rim, so that PartOf tells what
  // of it to draw. A triangle without a rim is drawn whole where its
  // corners are defined, and not at all where they are not.
  bool Cut(std::int32_t i, std::int32_t j, CellTriangle triangle) const;
  // Of each cell of row j, a bit per triangle (1 << CellTriangle) where it
  // is cut; null where the table holds no cells (none is cut).
  const std::uint8_t* CutCellsOfRow(std::int32_t j) const;
  // The cut triangle's defined part; nothing where it is not cut.
  DefinedPart PartOf(std::int32_t i, std::int32_t j,
                     CellTriangle triangle) const;
  // The points where the rim crosses the edge, in order from (i, j): none,
  // one, or two.
  std::span<const std::uint32_t> OnEdge(std::int32_t i, std::int32_t j,
                                        LatticeEdge edge) const;
  const std::vector<RimPoint>& Points() const { return points_; }
  // How many heights finding them took, beyond the lattice's own.
  std::int64_t Evaluations() const { return evaluations_; }

 private:
  friend class RimTableBuilder;

  struct StoredPart {
    std::uint32_t firstCorner;
    std::uint32_t firstTriangle;
    std::uint8_t count;
    std::uint8_t triangleCount;
  };

  std::vector<RimPoint> points_;
  std::int32_t pointsX_ = 0;
  std::vector<std::uint64_t> edgeKeys_;    // ascending
  std::vector<std::uint32_t> edgeStarts_;  // one more than edgeKeys_
  std::vector<std::uint32_t> edgePoints_;
  std::vector<std::uint8_t> cutCells_;  // per cell, a bit per triangle
  std::vector<std::uint64_t> partKeys_;  // ascending
  std::vector<StoredPart> parts_;
  std::vector<PartCorner> partCorners_;
  std::vector<std::array<std::uint8_t, 3>> partTriangles_;
  std::int64_t evaluations_ = 0;
};

// Finds the rims of every cell triangle with both defined and undefined
// corners, and of its neighbours across its sides. Each step calls
// `heightsAt` once with the points of all crossings still being followed:
// in all, per side of such a triangle, one evaluation where its ends agree
// and `steps` per crossing; per piece of rim inside a triangle, steps + 1
// for each of up to 2^depth - 1 points; one per triangle crossed more than
// twice (to pair its crossings); one per rim point (its step inward).
RimTable FindRims(const Surface& surface, const HeightsAt& heightsAt,
                  RimOptions options = {});

}  // namespace graph3d
