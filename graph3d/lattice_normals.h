// The surface's normal at every lattice point, from the heights around it,
// for light that varies smoothly across the cells.
#pragma once

#include <cstdint>
#include <vector>

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/rim.h"
#include "graph3d/surface.h"

namespace graph3d {

// How many box units one unit of the formula's x, y and z is (each > 0):
// the box of set proportions stretches the axes differently, and a normal
// must be taken where the light is, in the box.
struct AxisScale {
  double x = 1.0;
  double y = 1.0;
  double z = 1.0;
};

// A unit normal in single precision, as smooth shading takes it; (0, 0, 0)
// where there is none.
struct PackedNormal {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  bool Defined() const { return x != 0.0f || y != 0.0f || z != 0.0f; }
};

// The unit normal at lattice point (i, j) in box space, oriented as the
// cells' faces are ((c3 - c2) x (c1 - c2): up where the lattice runs toward
// larger x and y, or smaller both). The slopes come from central
// differences (the parabola through the point and its two neighbours),
// one-sided at the lattice's border and where the neighbour on one side is
// undefined. With `rims`, an undefined neighbour gives way to where the
// edge to it leaves the defined part, so that a slope that steepens toward
// a hole's rim is seen from both sides. None where the point is undefined,
// where it has no neighbour along x or none along y, or where a slope is
// beyond the double range.
PackedNormal LatticeNormal(const Surface& surface, AxisScale scale,
                           std::int32_t i, std::int32_t j,
                           const RimTable* rims = nullptr);

// LatticeNormal of the points of a row or the corners of a cell, to the
// bit what LatticeNormals gives there (which takes every row from it): for
// a painter that needs the normals of the few cells that show (on a fine
// lattice, a small share of them) rather than all of them kept. Threads
// may ask at once.
class LatticeNormalMaker {
 public:
  LatticeNormalMaker(const Surface& surface, AxisScale scale,
                     const RimTable* rims = nullptr);

  // Every point of row j, at out[i] (inner points a few at a time);
  // `special` is room to work in.
  void Row(std::int32_t j, PackedNormal* out,
           std::vector<std::uint8_t>& special) const;
  // The corners (i, j), (i + 1, j), (i + 1, j + 1) and (i, j + 1) of a
  // cell, side by side.
  void Cell(std::int32_t i, std::int32_t j, PackedNormal (&out)[4]) const;
  // Point (i, j)'s alone.
  PackedNormal At(std::int32_t i, std::int32_t j) const {
    return LatticeNormal(surface_, scale_, i, j, rims_);
  }

 private:
  const Surface& surface_;
  AxisScale scale_;
  const RimTable* rims_;
  // The weights of the slope of the parabola through an inner point and
  // its two neighbours: of the height differences before and after it
  // along x, by column, and along y, by row.
  std::vector<double> beforeX_, afterX_, beforeY_, afterY_;
  // What turns the slopes into a normal: the factors of the slopes along x
  // and y, and the sign.
  double frame_[3];
};

// Every lattice point's, at index j * PointsX() + i: worked out once with
// the surface and its box, so that drawing it from any view takes them as
// they are. A large lattice is split by rows over up to `threads` threads
// (0: one per core), with the same normals for any number. A set `cancel`
// flag ends the work between rows with EvaluationCancelled.
std::vector<PackedNormal> LatticeNormals(const Surface& surface,
                                         AxisScale scale,
                                         const RimTable* rims = nullptr,
                                         const CancelFlag* cancel = nullptr,
                                         unsigned threads = 0);

}  // namespace graph3d
