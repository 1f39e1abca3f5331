#include "graph3d/lattice_normals.h"

#include <cmath>
#include <limits>

#include "graph3d/for_each_cpu.h"
#include "graph3d/row_shares.h"

namespace graph3d {
namespace {

// Below this many points a second thread costs more than it saves.
constexpr std::size_t kPointsPerThread = 65536;

// A neighbour of a lattice point along one lattice line: how far from it
// (in the formula's units, signed as the coordinate runs) and its height.
struct Neighbour {
  bool found = false;
  double offset = 0.0;
  double height = 0.0;
};

// The weights of the two height differences in the slope of the parabola
// through a point and its neighbours at offsets u1 and u2 (of opposite
// signs): slope = (h1 - here) * before + (h2 - here) * after. They depend
// on the lattice's spacing only, so a whole row takes them once per
// column; a point beside a rim takes them for its own offsets.
struct CentralWeights {
  double before = 0.0;
  double after = 0.0;
};

CentralWeights WeightsFor(double u1, double u2) {
  return {u2 / (u1 * (u2 - u1)), -u1 / (u2 * (u2 - u1))};
}

double CentralSlope(double here, double before, double after,
                    CentralWeights w) {
  return (before - here) * w.before + (after - here) * w.after;
}

// The slope dz/d(coordinate) at a point of height `here` from its
// neighbours on either side: the parabola through the three where both
// are there (central differences on an even lattice), the line to the one
// where one is; false where neither is.
bool Slope(double here, Neighbour before, Neighbour after, double& slope) {
  if (before.found && after.found) {
    slope = CentralSlope(here, before.height, after.height,
                         WeightsFor(before.offset, after.offset));
    return true;
  }
  const Neighbour& only = before.found ? before : after;
  if (!only.found) return false;
  slope = (only.height - here) / only.offset;
  return true;
}

// What turns the slopes in the formula's units into a normal in the box:
// the tangents along x and y are (sx, 0, sz dz/dx) and (0, sy, sz dz/dy)
// (each signed as its coordinate runs), so the normal lies along
// (-dz/dx sz/sx, -dz/dy sz/sy, 1), turned down where exactly one of the
// coordinates runs backwards.
struct NormalFrame {
  double slopeXFactor;
  double slopeYFactor;
  float sign;

  NormalFrame(const Lattice& lattice, AxisScale scale)
      : slopeXFactor(-scale.z / scale.x),
        slopeYFactor(-scale.z / scale.y),
        sign((lattice.x2 >= lattice.x1) == (lattice.y2 >= lattice.y1) ? 1.0f
                                                                      : -1.0f) {}
  explicit NormalFrame(const double (&frame)[3])
      : slopeXFactor(frame[0]),
        slopeYFactor(frame[1]),
        sign(static_cast<float>(frame[2])) {}

  // FromSlopes where the normal's square length is finite, with no jump,
  // so that the compiler takes a few points at a time; false where it is
  // not, and FromSlopes must be asked (`out` then means nothing).
  [[gnu::always_inline]] bool FiniteFromSlopes(double slopeX, double slopeY,
                                               PackedNormal& out) const {
    const double x = slopeX * slopeXFactor, y = slopeY * slopeYFactor;
    const double z = 1.0;
    const double square = x * x + y * y + z * z;
    const double reciprocal = 1.0 / std::sqrt(square);
    out.x = sign * static_cast<float>(x * reciprocal);
    out.y = sign * static_cast<float>(y * reciprocal);
    out.z = sign * static_cast<float>(z * reciprocal);
    return square <= std::numeric_limits<double>::max();  // NaN: false
  }

  // None where a slope, or the normal's length, is beyond the double range.
  PackedNormal FromSlopes(double slopeX, double slopeY) const {
    double x = slopeX * slopeXFactor, y = slopeY * slopeYFactor, z = 1.0;
    if (!std::isfinite(x) || !std::isfinite(y)) return {};
    double square = x * x + y * y + z * z;
    if (!std::isfinite(square)) {
      // Steep beyond 1e154: brought near unit size first.
      const double largest = std::fabs(x) > std::fabs(y) ? std::fabs(x)
                                                         : std::fabs(y);
      x /= largest;
      y /= largest;
      z /= largest;
      square = x * x + y * y + z * z;
    }
    const double reciprocal = 1.0 / std::sqrt(square);
    return {sign * static_cast<float>(x * reciprocal),
            sign * static_cast<float>(y * reciprocal),
            sign * static_cast<float>(z * reciprocal)};
  }
};

// FromSlopes of the central slopes at inner points from ... end - 1 of a
// row, from the rows below and above, all at once: the same operations in
// the same order, a few points at a time. Where a height is undefined or a
// value beyond the double range, the sum of squares is not finite: such a
// point is marked in `special` and its normal must be taken again by
// LatticeNormal. Returns whether there is one.
PERSPLOT_FOR_EACH_CPU bool InnerNormals(
    const double* __restrict row, const double* __restrict below,
    const double* __restrict above, const double* __restrict before,
    const double* __restrict after, double alongBefore, double alongAfter,
    const NormalFrame& frame, std::int32_t from, std::int32_t end,
    PackedNormal* __restrict out, std::uint8_t* __restrict special) {
  unsigned any = 0;
  for (std::int32_t i = from; i < end; ++i) {
    const double here = row[i];
    const bool finite = frame.FiniteFromSlopes(
        CentralSlope(here, row[i - 1], row[i + 1], {before[i], after[i]}),
        CentralSlope(here, below[i], above[i], {alongBefore, alongAfter}),
        out[i]);
    special[i] = finite ? 0 : 1;
    any |= special[i];
  }
  return any != 0;
}

// The normals at the four corners (i, j), (i + 1, j), (i + 1, j + 1) and
// (i, j + 1) of a cell whose corners are all inner points (1 ... segments - 1
// each way), as InnerNormals works them out, the four side by side; false
// where one of them must be taken again by LatticeNormal.
PERSPLOT_FOR_EACH_CPU bool CellCornerNormals(
    const Surface& surface, const double* beforeX, const double* afterX,
    const double* beforeY, const double* afterY, const NormalFrame& frame,
    std::int32_t i, std::int32_t j, PackedNormal (&out)[4]) {
  const std::int32_t is[4] = {i, i + 1, i + 1, i};
  const std::int32_t js[4] = {j, j, j + 1, j + 1};
  double here[4], left[4], right[4], down[4], up[4];
  double before[4], after[4], alongBefore[4], alongAfter[4];
  for (int k = 0; k < 4; ++k) {
    const double* row = surface.RowHeights(js[k]);
    here[k] = row[is[k]];
    left[k] = row[is[k] - 1];
    right[k] = row[is[k] + 1];
    down[k] = surface.RowHeights(js[k] - 1)[is[k]];
    up[k] = surface.RowHeights(js[k] + 1)[is[k]];
    before[k] = beforeX[is[k]];
    after[k] = afterX[is[k]];
    alongBefore[k] = beforeY[js[k]];
    alongAfter[k] = afterY[js[k]];
  }
  bool all = true;
  for (int k = 0; k < 4; ++k) {
    all &= frame.FiniteFromSlopes(
        CentralSlope(here[k], left[k], right[k], {before[k], after[k]}),
        CentralSlope(here[k], down[k], up[k], {alongBefore[k], alongAfter[k]}),
        out[k]);
  }
  return all;
}

}  // namespace

PackedNormal LatticeNormal(const Surface& surface, AxisScale scale,
                           std::int32_t i, std::int32_t j,
                           const RimTable* rims) {
  if (!surface.Defined(i, j)) return {};
  const Lattice& lattice = surface.Grid();
  const double here = surface.Height(i, j);
  // The neighbour one step along x (dx = +-1) or y: the lattice point where
  // it is defined, else where the edge to it leaves the defined part.
  auto neighbour = [&](std::int32_t di, std::int32_t dj) {
    Neighbour n;
    const std::int32_t ni = i + di, nj = j + dj;
    if (ni < 0 || nj < 0 || ni > lattice.segmentsX || nj > lattice.segmentsY) {
      return n;
    }
    Point3 at;
    if (surface.Defined(ni, nj)) {
      at = surface.PointAt(ni, nj);
    } else {
      if (rims == nullptr) return n;
      const LatticeEdge edge = di != 0 ? LatticeEdge::kAlongX : LatticeEdge::kAlongY;
      const std::span<const std::uint32_t> on =
          rims->OnEdge(di < 0 ? ni : i, dj < 0 ? nj : j, edge);
      if (on.size() != 1) return n;
      at = rims->Points()[on[0]].position;
    }
    const Point3 p = surface.PointAt(i, j);
    n.offset = di != 0 ? at.x - p.x : at.y - p.y;
    n.height = at.z;
    n.found = n.offset != 0.0;
    return n;
  };
  double slopeX, slopeY;
  if (!Slope(here, neighbour(-1, 0), neighbour(1, 0), slopeX) ||
      !Slope(here, neighbour(0, -1), neighbour(0, 1), slopeY)) {
    return {};
  }
  return NormalFrame(lattice, scale).FromSlopes(slopeX, slopeY);
}

LatticeNormalMaker::LatticeNormalMaker(const Surface& surface,
                                       AxisScale scale, const RimTable* rims)
    : surface_(surface), scale_(scale), rims_(rims) {
  const NormalFrame frame(surface.Grid(), scale);
  frame_[0] = frame.slopeXFactor;
  frame_[1] = frame.slopeYFactor;
  frame_[2] = frame.sign;
  const std::int32_t pointsX = surface.Grid().PointsX();
  const std::int32_t pointsY = surface.Grid().PointsY();
  beforeX_.resize(pointsX);
  afterX_.resize(pointsX);
  beforeY_.resize(pointsY);
  afterY_.resize(pointsY);
  // As LatticeNormal takes them from its neighbours' offsets, so that both
  // give the same bits.
  for (std::int32_t i = 1; i + 1 < pointsX; ++i) {
    const double x = surface.PointAt(i, 0).x;
    const CentralWeights weights = WeightsFor(
        surface.PointAt(i - 1, 0).x - x, surface.PointAt(i + 1, 0).x - x);
    beforeX_[i] = weights.before;
    afterX_[i] = weights.after;
  }
  for (std::int32_t j = 1; j + 1 < pointsY; ++j) {
    const double y = surface.PointAt(0, j).y;
    const CentralWeights weights = WeightsFor(
        surface.PointAt(0, j - 1).y - y, surface.PointAt(0, j + 1).y - y);
    beforeY_[j] = weights.before;
    afterY_[j] = weights.after;
  }
}

void LatticeNormalMaker::Row(std::int32_t j, PackedNormal* out,
                             std::vector<std::uint8_t>& special) const {
  const Lattice& lattice = surface_.Grid();
  // Inside, with its four neighbours defined (the usual case): the central
  // differences straight from the rows, points 1 ... segments - 1.
  const std::int32_t end = lattice.segmentsX;
  const bool inner = j > 0 && j < lattice.segmentsY && end > 1;
  special.resize(static_cast<std::size_t>(lattice.PointsX()));
  const bool anySpecial =
      inner && InnerNormals(surface_.RowHeights(j), surface_.RowHeights(j - 1),
                            surface_.RowHeights(j + 1), beforeX_.data(),
                            afterX_.data(), beforeY_[j], afterY_[j],
                            NormalFrame(frame_), 1, end, out, special.data());
  for (std::int32_t i = 0; i <= lattice.segmentsX; ++i) {
    const bool taken =
        inner && i >= 1 && i < end && !(anySpecial && special[i]);
    if (!taken) out[i] = LatticeNormal(surface_, scale_, i, j, rims_);
  }
}

void LatticeNormalMaker::Cell(std::int32_t i, std::int32_t j,
                              PackedNormal (&out)[4]) const {
  const Lattice& lattice = surface_.Grid();
  const bool inner = i > 0 && j > 0 && i + 1 < lattice.segmentsX &&
                     j + 1 < lattice.segmentsY;
  if (inner &&
      CellCornerNormals(surface_, beforeX_.data(), afterX_.data(),
                        beforeY_.data(), afterY_.data(), NormalFrame(frame_),
                        i, j, out)) {
    return;
  }
  // A corner at the border, or beside or on an undefined point.
  out[0] = LatticeNormal(surface_, scale_, i, j, rims_);
  out[1] = LatticeNormal(surface_, scale_, i + 1, j, rims_);
  out[2] = LatticeNormal(surface_, scale_, i + 1, j + 1, rims_);
  out[3] = LatticeNormal(surface_, scale_, i, j + 1, rims_);
}

std::vector<PackedNormal> LatticeNormals(const Surface& surface,
                                         AxisScale scale,
                                         const RimTable* rims,
                                         const CancelFlag* cancel,
                                         unsigned threads) {
  const Lattice& lattice = surface.Grid();
  const std::int32_t pointsX = lattice.PointsX(), pointsY = lattice.PointsY();
  const LatticeNormalMaker maker(surface, scale, rims);
  std::vector<PackedNormal> normals(lattice.PointCount());
  // Rows first ... end - 1; false when cancelled.
  auto normalsOfRows = [&](std::int32_t first, std::int32_t end) {
    std::vector<std::uint8_t> special;
    for (std::int32_t j = first; j < end; ++j) {
      if (cancel != nullptr && cancel->Cancelled()) return false;
      maker.Row(j, normals.data() + static_cast<std::size_t>(j) * pointsX,
                special);
    }
    return true;
  };
  const unsigned parts = ThreadsForRows(pointsY, lattice.PointCount(),
                                        kPointsPerThread, threads);
  std::vector<char> finished(parts, 0);
  ForRowShares(pointsY, parts,
               [&](unsigned part, std::int32_t first, std::int32_t end) {
                 finished[part] = normalsOfRows(first, end);
               });
  for (const char done : finished) {
    if (!done) throw EvaluationCancelled();
  }
  return normals;
}

}  // namespace graph3d
