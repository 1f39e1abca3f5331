#include "graph3d/lattice_projection.h"

#include <algorithm>
#include <cmath>

#include "graph3d/for_each_cpu.h"

namespace graph3d {
namespace {

// What a row's points share.
struct RowTerms {
  Point3 ofY;  // the shares of y in cx, cy and w
  Point3 ofZ;  // e1.z, e2.z and n.z
  double targetZ, scaleZ, eyeZ;
  double distance, left, top, scaleU, scaleV;
  PictureRect area;
  double nearDepth, lowest, highest;
};

// One pass over a row: View::ToCamera's sums in its order (with the terms of
// x and y worked out before) and View::ToPicture's, then each test a
// choice between two doubles, summed into the flags: the compiler does a
// few points at a time only when every value in the loop is a double. The
// sums are small whole numbers, exact. The eye's frame is not kept.
template <bool kOrthographic>
[[gnu::always_inline]] inline void ProjectPoints(
    const double* __restrict z, const double* __restrict across,
    const double* __restrict up, const double* __restrict depth,
    std::int32_t points, const RowTerms& k, double* __restrict u,
    double* __restrict v, double* __restrict flags,
    double* __restrict centreU, double* __restrict centreV) {
  const Point3 ofY = k.ofY, ofZ = k.ofZ;
  const double tz = k.targetZ, kz = k.scaleZ, ez = k.eyeZ;
  const double d = k.distance, left = k.left, top = k.top;
  const double scaleU = k.scaleU, scaleV = k.scaleV;
  const double areaLeft = k.area.left, areaRight = k.area.right;
  const double areaTop = k.area.top, areaBottom = k.area.bottom;
  const double nearDepth = k.nearDepth, lowest = k.lowest, highest = k.highest;
  for (std::int32_t i = 0; i < points; ++i) {
    const double height = z[i];
    const double dz = (height - tz) * kz - ez;
    const double cx = across[i] + ofY.x + ofZ.x * dz;
    const double cy = up[i] + ofY.y + ofZ.y * dz;
    const double w = -(depth[i] + ofY.z + ofZ.z * dz);
    const double pu = kOrthographic ? (cx - left) * scaleU
                                    : (d * (cx / w) - left) * scaleU;
    const double pv = kOrthographic ? (top - cy) * scaleV
                                    : (top - d * (cy / w)) * scaleV;
    u[i] = pu;
    v[i] = pv;
    const double defined = height == height ? 1.0 : 0.0;  // NaN: undefined
    const double inRange =
        (height >= lowest ? 1.0 : 0.0) * (height <= highest ? 1.0 : 0.0);
    // NaN fails every comparison: an undefined point is not usable.
    const double usable = (std::fabs(cx) <= kLargestUsable ? 1.0 : 0.0) *
                          (std::fabs(cy) <= kLargestUsable ? 1.0 : 0.0) *
                          (std::fabs(w) <= kLargestUsable ? 1.0 : 0.0);
    const double inside =
        usable * (w >= nearDepth ? 1.0 : 0.0) * (pu >= areaLeft ? 1.0 : 0.0) *
        (pu <= areaRight ? 1.0 : 0.0) * (pv >= areaTop ? 1.0 : 0.0) *
        (pv <= areaBottom ? 1.0 : 0.0);
    flags[i] = defined * double{kPointDefined} + usable * double{kPointUsable} +
               inRange * double{kPointInRange} + inside * double{kPointInside};
    // 0 stands in for the place of a point outside, so that no conversion
    // below overflows.
    centreU[i] = inside != 0.0 ? pu : 0.0;
    centreV[i] = inside != 0.0 ? pv : 0.0;
  }
  // ceil(position - 0.5) of a position within the picture: the first
  // centre at or past it.
  for (std::int32_t i = 0; i < points; ++i) {
    const double shiftedU = centreU[i] - 0.5;
    const double shiftedV = centreV[i] - 0.5;
    const double wholeU = static_cast<double>(static_cast<std::int32_t>(shiftedU));
    const double wholeV = static_cast<double>(static_cast<std::int32_t>(shiftedV));
    centreU[i] = wholeU + (shiftedU > wholeU ? 1.0 : 0.0);
    centreV[i] = wholeV + (shiftedV > wholeV ? 1.0 : 0.0);
  }
}

// ProjectPoints in either projection, built for every processor's widest
// vectors (a function built so cannot be a template).
PERSPLOT_FOR_EACH_CPU void ProjectRow(
    bool orthographic, const double* __restrict z,
    const double* __restrict across, const double* __restrict up,
    const double* __restrict depth, std::int32_t points, const RowTerms& k,
    double* __restrict u, double* __restrict v, double* __restrict flags,
    double* __restrict centreU, double* __restrict centreV) {
  // Called, not taken by address, so that each is built into every build.
  if (orthographic) {
    ProjectPoints<true>(z, across, up, depth, points, k, u, v, flags,
                        centreU, centreV);
  } else {
    ProjectPoints<false>(z, across, up, depth, points, k, u, v, flags,
                         centreU, centreV);
  }
}

// The doubles of FlagsOfRow as the row keeps them.
PERSPLOT_FOR_EACH_CPU void StoreFlags(
    const double* __restrict flagsIn, const double* __restrict uIn,
    const double* __restrict vIn, std::int32_t points,
    std::uint8_t* __restrict flags, std::int32_t* __restrict centreU,
    std::int32_t* __restrict centreV) {
  for (std::int32_t i = 0; i < points; ++i) {
    centreU[i] = static_cast<std::int32_t>(uIn[i]);
    centreV[i] = static_cast<std::int32_t>(vIn[i]);
  }
  for (std::int32_t i = 0; i < points; ++i) {
    flags[i] = static_cast<std::uint8_t>(static_cast<std::int32_t>(flagsIn[i]));
  }
}

}  // namespace

LatticeProjection::LatticeProjection(const Surface& surface, const View& view,
                                     double lowest, double highest)
    : surface_(surface), view_(view), lowest_(lowest), highest_(highest) {
  const std::int32_t points = surface.Grid().PointsX();
  acrossOfX_.resize(points);
  upOfX_.resize(points);
  depthOfX_.resize(points);
  const Point3 e1 = view.Right(), e2 = view.Up(), n = view.Normal();
  const Point3 eye = view.Eye();
  const Point3 target = view.Box().Target(), scale = view.Box().Scale();
  for (std::int32_t i = 0; i < points; ++i) {
    // The first terms of View::ToCamera's sums, the same products.
    const double dx = (surface.PointAt(i, 0).x - target.x) * scale.x - eye.x;
    acrossOfX_[i] = e1.x * dx;
    upOfX_[i] = e2.x * dx;
    depthOfX_[i] = n.x * dx;
  }
}

void LatticeProjection::Project(std::int32_t j, std::int32_t first,
                                std::int32_t last, ProjectedRow& row,
                                ProjectionScratch& scratch) const {
  const auto size = static_cast<std::int32_t>(acrossOfX_.size());
  row.row = j;
  row.first = first;
  row.last = last;
  row.u.resize(size);
  row.v.resize(size);
  row.centreU.resize(size);
  row.centreV.resize(size);
  row.flags.resize(size);
  const std::int32_t points = last - first + 1;
  scratch.flags.resize(points);
  scratch.centreU.resize(points);
  scratch.centreV.resize(points);

  const Point3 e1 = view_.Right(), e2 = view_.Up(), n = view_.Normal();
  const Point3 eye = view_.Eye();
  const Point3 target = view_.Box().Target(), scale = view_.Box().Scale();
  const double dy = (surface_.PointAt(0, j).y - target.y) * scale.y - eye.y;
  const PictureMapping& mapping = view_.Mapping();
  const RowTerms terms{{e1.y * dy, e2.y * dy, n.y * dy},
                       {e1.z, e2.z, n.z},
                       target.z,
                       scale.z,
                       eye.z,
                       view_.Distance(),
                       mapping.left,
                       mapping.top,
                       mapping.scaleU,
                       mapping.scaleV,
                       view_.PlotArea(),
                       view_.NearDepth(),
                       lowest_,
                       highest_};
  const double* z = surface_.RowHeights(j) + first;
  ProjectRow(view_.Orthographic(), z, acrossOfX_.data() + first,
             upOfX_.data() + first, depthOfX_.data() + first, points, terms,
             row.u.data() + first, row.v.data() + first, scratch.flags.data(),
             scratch.centreU.data(), scratch.centreV.data());
  StoreFlags(scratch.flags.data(), scratch.centreU.data(),
             scratch.centreV.data(), points, row.flags.data() + first,
             row.centreU.data() + first, row.centreV.data() + first);
}

PERSPLOT_FOR_EACH_CPU void MarkCells(const ProjectedRow& near,
                                     const ProjectedRow& far,
                                     std::int32_t first, std::int32_t end,
                                     std::vector<std::uint8_t>& cells) {
  cells.assign(near.flags.size() - 1, 0);
  const std::uint8_t* nf = near.flags.data();
  const std::uint8_t* ff = far.flags.data();
  std::uint8_t* out = cells.data();
  constexpr unsigned kReady = kPointUsable | kPointInRange;
  for (std::int32_t i = first; i < end; ++i) {
    const unsigned all = nf[i] & nf[i + 1] & ff[i + 1] & ff[i];
    out[i] = static_cast<std::uint8_t>(
        (all & kPointDefined ? unsigned{kCellDefined} : 0u) |
        ((all & kReady) == kReady ? unsigned{kCellReady} : 0u) |
        (all & kPointInside ? unsigned{kCellInside} : 0u));
  }
}

PERSPLOT_FOR_EACH_CPU void MarkShowingCells(
    const ProjectedRow& near, const ProjectedRow& far, std::int32_t first,
    std::int32_t end, bool edges, std::int32_t reach, const RowShare& rows,
    std::vector<std::uint8_t>& cells) {
  // CentresOf and RowShare::OwnsAnyOf for every cell, written as selects
  // so that the compiler takes a few cells at a time, from pointers and
  // bounds taken once: the flags are bytes, which may alias anything read
  // through the rows, and the calls themselves keep it to one cell.
  const std::int32_t* nu = near.centreU.data();
  const std::int32_t* fu = far.centreU.data();
  const std::int32_t* nv = near.centreV.data();
  const std::int32_t* fv = far.centreV.data();
  const std::int32_t rowFirst = rows.first, rowEnd = rows.end;
  const std::uint8_t anyBox = edges ? 1 : 0;
  std::uint8_t* out = cells.data();
  const auto low = [](std::int32_t a, std::int32_t b) {
    return a < b ? a : b;
  };
  const auto high = [](std::int32_t a, std::int32_t b) {
    return a < b ? b : a;
  };
  for (std::int32_t i = first; i < end; ++i) {
    const std::int32_t left = low(low(nu[i], nu[i + 1]), low(fu[i + 1], fu[i]));
    const std::int32_t right =
        high(high(nu[i], nu[i + 1]), high(fu[i + 1], fu[i]));
    const std::int32_t top = low(low(nv[i], nv[i + 1]), low(fv[i + 1], fv[i]));
    const std::int32_t bottom =
        high(high(nv[i], nv[i + 1]), high(fv[i + 1], fv[i]));
    const std::uint8_t covers =
        static_cast<std::uint8_t>((left < right) & (top < bottom)) | anyBox;
    // The box's centres lie within the picture, so widening stays far
    // from overflow.
    const std::uint8_t owned =
        high(top - reach, rowFirst) < low(bottom + reach, rowEnd) ? 1 : 0;
    const std::uint8_t inside = (out[i] & kCellInside) != 0 ? 1 : 0;
    out[i] |= static_cast<std::uint8_t>((covers & owned & inside) * kCellShows);
  }
}

}  // namespace graph3d
