#include "graph3d/painter.h"

#include <algorithm>
#include <bit>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <latch>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "graph3d/block_bounds.h"
#include "graph3d/convex_quad.h"
#include "graph3d/clip.h"
#include "graph3d/lattice_projection.h"
#include "graph3d/paint_sinks.h"
#include "graph3d/pick_buffer.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/row_share.h"
#include "graph3d/rim.h"
#include "graph3d/smooth_corner.h"
#include "graph3d/smooth_face.h"
#include "graph3d/walk_order.h"

namespace graph3d {
namespace {

constexpr unsigned kMostThreads = 16;

// A corner of a cell to be cut, as the painter draws it.
struct ProjectedPoint {
  CameraPoint camera;
  PicturePoint picture;
  bool inside = false;
};

// The projected rows a cell row needs; walking rows in order reuses one of
// the two.
class RowCache {
 public:
  explicit RowCache(const LatticeProjection& projection)
      : projection_(projection) {}

  // Points first ... last of row j; `keep` names a row that must stay
  // cached.
  const ProjectedRow& Row(std::int32_t j, std::int32_t keep, std::int32_t first,
                          std::int32_t last) {
    for (ProjectedRow& slot : slots_) {
      if (slot.row == j && slot.first <= first && last <= slot.last) return slot;
    }
    ProjectedRow& slot = slots_[0].row == keep ? slots_[1] : slots_[0];
    projection_.Project(j, first, last, slot, scratch_);
    return slot;
  }

 private:
  const LatticeProjection& projection_;
  ProjectedRow slots_[2];
  ProjectionScratch scratch_;
};

// Paints the cells of one surface in the walk's order into one sink.
template <typename Sink>
class CellPainter {
 public:
  CellPainter(const Surface& surface, const View& view, const CellShader& shade,
              const PaintOptions& options, const WalkOrder& order, Sink& sink)
      : surface_(surface),
        view_(view),
        shade_(shade),
        options_(options),
        order_(order),
        sink_(sink),
        cutting_(options.lowest > -HUGE_VAL || options.highest < HUGE_VAL),
        smooth_(options.smooth),
        rims_(surface.Rims()) {
    if (smooth_ != nullptr) faces_.emplace(view, *smooth_);
  }

  // Every cell.
  void Paint() {
    const LatticeProjection projection(surface_, view_, options_.lowest,
                                       options_.highest);
    RowCache cache(projection);
    const std::int32_t segments = surface_.Grid().segmentsX;
    for (const std::int32_t j : order_.Rows()) {
      CheckCancel();
      PaintRow(j, cache.Row(j, j + 1, 0, segments),
               cache.Row(j + 1, j, 0, segments), 0, segments, nullptr);
    }
  }

  // The cells of the blocks that reach `rows`, projecting only what they
  // need.
  void Paint(const BlockBounds& bounds, const RowShare& rows,
             const std::atomic<bool>& stop) {
    const LatticeProjection projection(surface_, view_, options_.lowest,
                                       options_.highest);
    RowCache cache(projection);
    const std::int32_t segments = surface_.Grid().segmentsX;
    constexpr std::int32_t kCells = BlockBounds::kCells;
    // Which blocks reach the rows, and of each row of blocks the first and
    // the last of them.
    std::vector<std::uint8_t> reaches(
        static_cast<std::size_t>(bounds.BlocksX()) * bounds.BlocksY());
    std::vector<std::int32_t> firstBlock(bounds.BlocksY(), -1);
    std::vector<std::int32_t> lastBlock(bounds.BlocksY(), -1);
    for (std::int32_t bj = 0; bj < bounds.BlocksY(); ++bj) {
      for (std::int32_t bi = 0; bi < bounds.BlocksX(); ++bi) {
        const BlockBounds::Rows& r = bounds.Of(bi, bj);
        if (!rows.OwnsAnyOf(r.first, r.end)) continue;
        reaches[static_cast<std::size_t>(bj) * bounds.BlocksX() + bi] = 1;
        if (firstBlock[bj] < 0) firstBlock[bj] = bi;
        lastBlock[bj] = bi;
      }
    }
    for (const std::int32_t j : order_.Rows()) {
      CheckCancel();
      if (stop.load(std::memory_order_relaxed)) return;
      const std::int32_t bj = j / kCells;
      if (firstBlock[bj] < 0) continue;
      const std::int32_t first = firstBlock[bj] * kCells;
      const std::int32_t end = std::min((lastBlock[bj] + 1) * kCells, segments);
      PaintRow(j, cache.Row(j, j + 1, first, end), cache.Row(j + 1, j, first, end),
               first, end,
               reaches.data() + static_cast<std::size_t>(bj) * bounds.BlocksX());
    }
  }


  // Cells from ... end - 1 between lattice rows j (`near`) and j + 1
  // (`far`), in the walk's order; of those, only the blocks `reaches` marks,
  // if given.
  void PaintRow(std::int32_t j, const ProjectedRow& near, const ProjectedRow& far,
                std::int32_t from, std::int32_t end, const std::uint8_t* reaches) {
    const std::int32_t segmentsX = surface_.Grid().segmentsX;
    MarkCells(near, far, from, end, cells_);
    if (reaches != nullptr) {
      // A block at a time: `from` and `end` are blocks' ends.
      constexpr std::int32_t kCells = BlockBounds::kCells;
      for (std::int32_t i = from; i < end; i += kCells) {
        if (reaches[i / kCells]) continue;
        std::fill_n(cells_.begin() + i, std::min(kCells, end - i), 0);
      }
    }
    sink_.Sift(near, far, from, end, options_.edges, cells_);
    if constexpr (Sink::kSifts) ListVisits(j, near, far, from, end);
    // What the normals of the cells that show read is asked for all at
    // once, while the row is painted: such cells are a few scattered along
    // a row, and waiting for each one's memory in turn cost more than
    // lighting it. Kept normals: those of the next row of cells, which the
    // walk takes above or below this one, so both are asked for. Normals
    // worked out for the cells: the heights of the rows of points just
    // beyond the two this row stands on, which their neighbours are.
    // (Written out here: a function of its own that only fetches counts as
    // doing nothing, and its calls go.)
    if (smooth_ != nullptr) {
      constexpr std::size_t kLine = 64;  // bytes fetched at once
      const std::vector<PackedNormal>* kept = smooth_->normals;
      const std::size_t bytes =
          static_cast<std::size_t>(end - from + 1) *
          (kept != nullptr ? sizeof(PackedNormal) : sizeof(double));
      for (const std::int32_t row : {j - 1, j + 2}) {
        if (row < 0 || row > surface_.Grid().segmentsY) continue;
        const char* first =
            kept != nullptr
                ? reinterpret_cast<const char*>(kept->data() +
                                                PointIndex(from, row))
                : reinterpret_cast<const char*>(surface_.RowHeights(row) +
                                                from);
        for (std::size_t at = 0; at < bytes; at += kLine) {
          __builtin_prefetch(first + at);
        }
      }
    }
    reaches_ = reaches;
    auto paint = [&](std::int32_t i) {
      PaintCell(i, j, near, far, cells_[i], segmentsX);
    };
    if constexpr (Sink::kSifts) {
      order_.ForEachListedColumn(visits_.data(), visits_.size(), paint);
    } else {
      order_.ForEachColumn(from, end, paint);
    }
    FlushSmall();
  }

 private:
  // The cells of from ... end - 1 in row j that PaintCell may draw
  // something of, ascending: on a fine lattice, a few of the row. A cell
  // sifted as showing, one to be cut at the heights shown or at the plot
  // area, one a rim cuts, and with lines any cell with its corners defined;
  // but not a cell with nothing but its faces to draw that surely misses
  // the one pixel centre its box holds.
  void ListVisits(std::int32_t j, const ProjectedRow& near,
                  const ProjectedRow& far, std::int32_t from,
                  std::int32_t end) {
    const std::uint8_t* cells = cells_.data();
    const std::uint8_t* cut =
        rims_ != nullptr ? rims_->CutCellsOfRow(j) : nullptr;
    // Whether to visit each cell, 0 or 1, a few cells at a time.
    visit_.assign(static_cast<std::size_t>(end - from) + kWord, 0);
    std::uint8_t* visit = visit_.data();  // of cell from + k at k
    const unsigned cutting = cutting_ ? 1u : 0u;
    const unsigned lines = options_.lines.Any() ? 1u : 0u;
    for (std::int32_t i = from; i < end; ++i) {
      const unsigned cell = cells[i];
      const unsigned defined = cell & kCellDefined;
      const unsigned ready = (cell & kCellReady) != 0 ? 1u : 0u;
      const unsigned inside = (cell & kCellInside) != 0 ? 1u : 0u;
      const unsigned shows = (cell & kCellShows) != 0 ? 1u : 0u;
      visit[i - from] = static_cast<std::uint8_t>(
          shows | (ready & (inside ^ 1u)) | ((ready ^ 1u) & defined & cutting) |
          (defined & lines));
    }
    // Cells a rim cuts need not have their corners defined.
    if (cut != nullptr) {
      for (std::int32_t i = from; i < end; ++i) {
        visit[i - from] |= cut[i] != 0 ? 1 : 0;
      }
    }
    // Listed eight at a time: most eights of a fine lattice hold one or
    // two, many none. The first cell of the eight is the word's lowest
    // byte.
    static_assert(std::endian::native == std::endian::little);
    visits_.clear();
    for (std::int32_t i = from; i < end; i += kWord) {
      std::uint64_t eight;
      std::memcpy(&eight, visit + (i - from), kWord);  // past end, 0
      while (eight != 0) {
        visits_.push_back(i + std::countr_zero(eight) / 8);
        eight &= eight - 1;  // that byte's 1 off
      }
    }
    if (options_.edges || lines || options_.wholeCells) return;
    std::size_t kept = 0;
    for (const std::int32_t i : visits_) {
      constexpr unsigned kFaces = kCellReady | kCellInside;
      bool misses = false;
      if ((cells[i] & kFaces) == kFaces && (cut == nullptr || cut[i] == 0)) {
        const CentreBox box = CentresOf(near, far, i);
        const PicturePoint quad[4] = {near.Picture(i), near.Picture(i + 1),
                                      far.Picture(i + 1), far.Picture(i)};
        misses = box.HoldsOne() &&
                 QuadSurelyMissesCentre(quad, box.left, box.top);
      }
      visits_[kept] = i;
      kept += misses ? 0 : 1;
    }
    visits_.resize(kept);
  }

  void PaintCell(std::int32_t i, std::int32_t j, const ProjectedRow& near,
                 const ProjectedRow& far, std::uint8_t cell,
                 std::int32_t segmentsX) {
    PaintCellFaces(i, j, near, far, cell, segmentsX);
    // Even where the faces cover no pixel's centre, their lines may show.
    if (options_.lines.Any() && (cell & kCellDefined)) {
      ForEachCellLine(surface_, options_.lines, i, j,
                      [this](Point3 a, Point3 b, RgbColor colour,
                             unsigned reach) {
                        PaintCutEdge(a, b, colour, reach);
                      });
    }
  }

  void PaintCellFaces(std::int32_t i, std::int32_t j, const ProjectedRow& near,
                      const ProjectedRow& far, std::uint8_t cell,
                      std::int32_t segmentsX) {
    // A cut cell's part need not lie where its corners do; its block's
    // bounds tell whether it reaches this painter's rows.
    if (rims_ != nullptr && CutByRim(i, j)) {
      if (reaches_ == nullptr || reaches_[i / BlockBounds::kCells]) {
        PaintRimCell(i, j, segmentsX);
      }
      return;
    }
    if (!(cell & kCellReady)) {
      if (cutting_ && (cell & kCellDefined)) {
        if (smooth_ != nullptr) {
          PaintSmoothCutCell(i, j, near, far, cell, segmentsX);
        } else {
          PaintCutCell(i, j, near, far, cell, segmentsX);
        }
      }
      return;
    }
    // On a fine lattice most cells fall between the pixels' centres.
    const bool inside = (cell & kCellInside) != 0;
    if (inside && sink_.Skips(near, far, i, cell, options_.edges)) return;
    if (smooth_ != nullptr) {
      PaintSmoothCell(i, j, near, far, inside, segmentsX);
      return;
    }
    const std::uint32_t first = TriangleId(i, j, segmentsX, false);
    const std::uint32_t second = TriangleId(i, j, segmentsX, true);
    if (inside && !options_.edges) {
      // Nothing to cut: the corners' places in the picture are all it takes.
      const PicturePoint quad[4] = {near.Picture(i), near.Picture(i + 1),
                                    far.Picture(i + 1), far.Picture(i)};
      if (options_.wholeCells && Convex(quad)) {
        const std::optional<RgbColor> colour = shade_(Corners(i, j));
        if (colour) Out().Fill(quad, 4, *colour, first);
        return;
      }
      const PicturePoint c1c2c3[3] = {quad[0], quad[1], quad[2]};
      const PicturePoint c3c4c1[3] = {quad[2], quad[3], quad[0]};
      // The diagonal c1-c3 splits the cell; the triangle on the side of
      // the point under the eye is the nearer one and goes last.
      const bool c2Side = order_.FootOnC2Side(i, j);
      if (!sink_.Gather(c2Side ? c3c4c1 : c1c2c3, c2Side ? second : first,
                        c2Side ? c1c2c3 : c3c4c1, c2Side ? first : second,
                        CentresOf(near, far, i))) {
        return;
      }
      const std::optional<RgbColor> colour = shade_(Corners(i, j));
      if (colour) Out().FillGathered(*colour);
      return;
    }
    const ProjectedPoint p1 = PointOf(near, i);
    const ProjectedPoint p2 = PointOf(near, i + 1);
    const ProjectedPoint p3 = PointOf(far, i + 1);
    const ProjectedPoint p4 = PointOf(far, i);
    const std::optional<RgbColor> colour = shade_(Corners(i, j));
    if (!colour) return;
    const PicturePoint quad[4] = {p1.picture, p2.picture, p3.picture,
                                  p4.picture};
    if (options_.wholeCells && inside && Convex(quad)) {
      Out().Fill(quad, 4, *colour, first);
    } else if (order_.FootOnC2Side(i, j)) {
      PaintTriangle(p3, p4, p1, *colour, second);
      PaintTriangle(p1, p2, p3, *colour, first);
    } else {
      PaintTriangle(p1, p2, p3, *colour, first);
      PaintTriangle(p3, p4, p1, *colour, second);
    }
    if (options_.edges) {
      const RgbColor edge = options_.edgeColour;
      PaintEdge(p1, p2, edge);
      PaintEdge(p2, p3, edge);
      PaintEdge(p3, p4, edge);
      PaintEdge(p4, p1, edge);
    }
  }

  void CheckCancel() const {
    if (options_.cancel != nullptr && options_.cancel->Cancelled()) {
      throw EvaluationCancelled();
    }
  }

  // Point i of a projected row, in the eye's frame as well.
  ProjectedPoint PointOf(const ProjectedRow& row, std::int32_t i) const {
    return {view_.ToCamera(surface_.PointAt(i, row.row)), row.Picture(i),
            (row.flags[i] & kPointInside) != 0};
  }

  CellCorners Corners(std::int32_t i, std::int32_t j) const {
    return {i,
            j,
            surface_.PointAt(i, j),
            surface_.PointAt(i + 1, j),
            surface_.PointAt(i + 1, j + 1),
            surface_.PointAt(i, j + 1)};
  }

  void PaintTriangle(const ProjectedPoint& a, const ProjectedPoint& b,
                     const ProjectedPoint& c, RgbColor colour,
                     std::uint32_t id) {
    if (a.inside && b.inside && c.inside) {
      const PicturePoint corners[3] = {a.picture, b.picture, c.picture};
      Out().Fill(corners, 3, colour, id);
      return;
    }
    const CameraPoint triangle[3] = {a.camera, b.camera, c.camera};
    PaintClipped(triangle, 3, colour, id);
  }

  void PaintClipped(const CameraPoint* polygon, int count, RgbColor colour,
                    std::uint32_t id) {
    CameraPoint clipped[kMaxClippedCorners];
    const int kept = ClipPolygon(polygon, count, view_.ClipPlanes(),
                                 View::kClipPlanes, clipped);
    PicturePoint corners[kMaxClippedCorners];
    for (int k = 0; k < kept; ++k) corners[k] = view_.ToPlotArea(clipped[k]);
    if (kept > 0) Out().Fill(corners, kept, colour, id);
  }

  void PaintEdge(const ProjectedPoint& a, const ProjectedPoint& b,
                 RgbColor colour) {
    CameraPoint p = a.camera;
    CameraPoint q = b.camera;
    if (!ClipSegment(p, q, view_.ClipPlanes(), View::kClipPlanes)) return;
    Out().Stroke(view_.ToPlotArea(p), view_.ToPlotArea(q), colour);
  }

  // Whether all of a cell lies below the lowest height shown or above the
  // highest.
  bool WhollyCutAway(const CellCorners& cell) const {
    const double lowest = options_.lowest, highest = options_.highest;
    const bool allBelow = cell.c1.z < lowest && cell.c2.z < lowest &&
                          cell.c3.z < lowest && cell.c4.z < lowest;
    const bool allAbove = cell.c1.z > highest && cell.c2.z > highest &&
                          cell.c3.z > highest && cell.c4.z > highest;
    return allBelow || allAbove;
  }

  // A cell with a corner beyond the heights shown (or too far out to
  // project): cut in data units at those heights first, so that the cut
  // lies exactly there and a corner far out costs no precision.
  void PaintCutCell(std::int32_t i, std::int32_t j, const ProjectedRow& near,
                    const ProjectedRow& far, std::uint8_t flags,
                    std::int32_t segmentsX) {
    const CellCorners cell = Corners(i, j);
    if (WhollyCutAway(cell)) return;
    if ((flags & kCellInside) && sink_.Skips(near, far, i, flags, options_.edges)) {
      return;
    }
    const std::optional<RgbColor> colour = shade_(cell);
    if (!colour) return;
    const std::uint32_t first = TriangleId(i, j, segmentsX, false);
    const std::uint32_t second = TriangleId(i, j, segmentsX, true);
    if (order_.FootOnC2Side(i, j)) {
      PaintCutTriangle(cell.c3, cell.c4, cell.c1, *colour, second);
      PaintCutTriangle(cell.c1, cell.c2, cell.c3, *colour, first);
    } else {
      PaintCutTriangle(cell.c1, cell.c2, cell.c3, *colour, first);
      PaintCutTriangle(cell.c3, cell.c4, cell.c1, *colour, second);
    }
    if (options_.edges) {
      const RgbColor edge = options_.edgeColour;
      PaintCutEdge(cell.c1, cell.c2, edge);
      PaintCutEdge(cell.c2, cell.c3, edge);
      PaintCutEdge(cell.c3, cell.c4, edge);
      PaintCutEdge(cell.c4, cell.c1, edge);
    }
  }

  // The triangle a b c cut at the heights shown, in the eye's frame, to
  // fill(polygon, count); nothing where none of it is left or a corner
  // lies too far off to take.
  template <typename Fill>
  void CutAtHeights(Point3 a, Point3 b, Point3 c, Fill&& fill) {
    const Point3 triangle[3] = {a, b, c};
    Point3 kept[5];
    const int count = ClipToHeights(triangle, 3, options_.lowest,
                                    options_.highest, kept);
    CameraPoint polygon[5];
    for (int k = 0; k < count; ++k) {
      polygon[k] = view_.ToCamera(kept[k]);
      if (!Moderate(polygon[k])) return;
    }
    if (count > 0) fill(polygon, count);
  }

  void PaintCutTriangle(Point3 a, Point3 b, Point3 c, RgbColor colour,
                        std::uint32_t id) {
    CutAtHeights(a, b, c, [&](const CameraPoint* polygon, int count) {
      PaintClipped(polygon, count, colour, id);
    });
  }

  // `reach`: the ends (LineReach) drawn half a pixel further, within the
  // plot area.
  void PaintCutEdge(Point3 a, Point3 b, RgbColor colour, unsigned reach = 0) {
    if (!ClipSegmentToHeights(a, b, options_.lowest, options_.highest)) return;
    CameraPoint p = view_.ToCamera(a);
    CameraPoint q = view_.ToCamera(b);
    if (!Moderate(p) || !Moderate(q)) return;
    if (!ClipSegment(p, q, view_.ClipPlanes(), View::kClipPlanes)) return;
    PicturePoint from = view_.ToPlotArea(p);
    PicturePoint to = view_.ToPlotArea(q);
    if (reach != 0) LengthenLine(from, to, reach);
    Out().Stroke(from, to, colour);
  }

  void LengthenLine(PicturePoint& from, PicturePoint& to,
                    unsigned reach) const {
    const double du = to.u - from.u, dv = to.v - from.v;
    const double length = std::hypot(du, dv);
    if (!(length > 0.0)) return;
    const double su = du / length / 2, sv = dv / length / 2;
    const PictureRect& area = view_.PlotArea();
    auto within = [&](PicturePoint p) {
      return PicturePoint{std::fmin(std::fmax(p.u, area.left), area.right),
                          std::fmin(std::fmax(p.v, area.top), area.bottom)};
    };
    if (reach & kReachFrom) from = within({from.u - su, from.v - sv});
    if (reach & kReachTo) to = within({to.u + su, to.v + sv});
  }

  // The sink, for anything drawn: the small cells waiting to be lit go
  // first, so that every pixel is drawn in the walk's order.
  Sink& Out() {
    FlushSmall();
    return sink_;
  }

  // ---- Smooth light: each triangle lit pixel by pixel.

  // A small cell whose pixels Gather found, to be lit with others.
  void QueueSmall(const Point3 (&corners)[4],
                  const PackedNormal (&normals)[4]) {
    small_.Add(corners, normals);
    sink_.KeepGathered(smallSpans_);
    smallEnds_[small_.count - 1] = smallSpans_.size();
    if (small_.Full()) FlushSmall();
  }

  // Lights the small cells waiting and fills their pixels, in order.
  void FlushSmall() {
    if constexpr (Sink::kKeepsSpans) {
      if (small_.count == 0) return;
      RgbColor colours[SmallCells::kMost];
      faces_->CentreColours(small_, colours);
      std::size_t first = 0;
      for (int c = 0; c < small_.count; ++c) {
        sink_.FillSpans(smallSpans_.data() + first, smallEnds_[c] - first,
                        colours[c]);
        first = smallEnds_[c];
      }
      small_.count = 0;
      smallSpans_.clear();
    }
  }

  // A lattice point's index among the normals.
  std::size_t PointIndex(std::int32_t i, std::int32_t j) const {
    return static_cast<std::size_t>(j) * surface_.Grid().PointsX() + i;
  }

  // The normals at cell (i, j)'s corners c1, c2, c3 and c4.
  struct CornerNormals {
    PackedNormal c1, c2, c3, c4;
  };
  CornerNormals NormalsOf(std::int32_t i, std::int32_t j) const {
    if (const std::vector<PackedNormal>* kept = smooth_->normals) {
      const std::size_t k1 = PointIndex(i, j), k4 = PointIndex(i, j + 1);
      return {(*kept)[k1], (*kept)[k1 + 1], (*kept)[k4 + 1], (*kept)[k4]};
    }
    PackedNormal made[4];
    smooth_->normalMaker->Cell(i, j, made);
    return {made[0], made[1], made[2], made[3]};
  }

  SmoothVertex VertexOf(const SmoothCorner& corner, PicturePoint at) const {
    SmoothVertex v;
    v.at = at;
    v.perW = faces_->PerW(corner.camera.w);
    std::copy(std::begin(corner.attributes), std::end(corner.attributes),
              v.attributes);
    return v;
  }

  void FillSmooth(bool front, const SmoothVertex* vertices, int count,
                  std::uint32_t id) {
    const PixelLight& light = *smooth_->light;
    if (smooth_->palette != nullptr) {
      Out().template FillSmooth<kPaletteAttributes>(
          vertices, count, PaletteShader(light, front, smooth_->palette), id);
    } else {
      Out().template FillSmooth<kTwoColourAttributes>(
          vertices, count,
          TwoColourShader(light, front, smooth_->front, smooth_->back), id);
    }
  }

  // The triangles Gather took, in its order, each with the side seen.
  void FillGatheredSmooth(bool firstFront, const SmoothVertex* first,
                          bool secondFront, const SmoothVertex* second) {
    const PixelLight& light = *smooth_->light;
    if (smooth_->palette != nullptr) {
      Out().template FillGatheredSmooth<kPaletteAttributes>(
          first, PaletteShader(light, firstFront, smooth_->palette), second,
          PaletteShader(light, secondFront, smooth_->palette));
    } else {
      Out().template FillGatheredSmooth<kTwoColourAttributes>(
          first,
          TwoColourShader(light, firstFront, smooth_->front, smooth_->back),
          second,
          TwoColourShader(light, secondFront, smooth_->front, smooth_->back));
    }
  }

  // The colour of the light at the middle of `vertices`.
  RgbColor CentreColour(bool front, const SmoothVertex* vertices,
                        int count) const {
    float values[kMostSmoothAttributes];
    smooth_polygon::CentreAttributes<kPaletteAttributes>(vertices, count,
                                                         values);
    const PixelLight& light = *smooth_->light;
    if (smooth_->palette != nullptr) {
      return PaletteShader(light, front, smooth_->palette)(values);
    }
    return TwoColourShader(light, front, smooth_->front, smooth_->back)(values);
  }

  // The face cut to `polygon` (count corners in the eye's frame, in its
  // plane), cut again at the plot area.
  void FillSmoothClipped(const SmoothFace& face, const CameraPoint* polygon,
                         int count, std::uint32_t id) {
    CameraPoint clipped[kMaxClippedCorners];
    const int kept = ClipPolygon(polygon, count, view_.ClipPlanes(),
                                 View::kClipPlanes, clipped);
    if (kept < 3) return;
    const FaceWeights weights(face.corners[0].camera, face.corners[1].camera,
                              face.corners[2].camera);
    SmoothVertex vertices[kMaxClippedCorners];
    for (int k = 0; k < kept; ++k) {
      vertices[k] = SmoothVertexAt(view_, face.corners, weights, clipped[k],
                                   view_.ToPlotArea(clipped[k]));
    }
    FillSmooth(face.front, vertices, kept, id);
  }

  void PaintSmoothTriangle(const ProjectedPoint& a, const ProjectedPoint& b,
                           const ProjectedPoint& c, const SmoothFace& face,
                           std::uint32_t id) {
    if (a.inside && b.inside && c.inside) {
      const SmoothVertex vertices[3] = {VertexOf(face.corners[0], a.picture),
                                        VertexOf(face.corners[1], b.picture),
                                        VertexOf(face.corners[2], c.picture)};
      FillSmooth(face.front, vertices, 3, id);
      return;
    }
    const CameraPoint triangle[3] = {a.camera, b.camera, c.camera};
    FillSmoothClipped(face, triangle, 3, id);
  }

  // A cell whose corners are all within the heights shown.
  void PaintSmoothCell(std::int32_t i, std::int32_t j, const ProjectedRow& near,
                       const ProjectedRow& far, bool inside,
                       std::int32_t segmentsX) {
    const std::uint32_t firstId = TriangleId(i, j, segmentsX, false);
    const std::uint32_t secondId = TriangleId(i, j, segmentsX, true);
    const bool c2Side = order_.FootOnC2Side(i, j);
    if (inside && !options_.edges) {
      const PicturePoint quad[4] = {near.Picture(i), near.Picture(i + 1),
                                    far.Picture(i + 1), far.Picture(i)};
      const PicturePoint c1c2c3[3] = {quad[0], quad[1], quad[2]};
      const PicturePoint c3c4c1[3] = {quad[2], quad[3], quad[0]};
      if (!sink_.Gather(c2Side ? c3c4c1 : c1c2c3, c2Side ? secondId : firstId,
                        c2Side ? c1c2c3 : c3c4c1, c2Side ? firstId : secondId,
                        CentresOf(near, far, i))) {
        return;
      }
      const CellCorners cell = Corners(i, j);
      const CornerNormals n = NormalsOf(i, j);
      // A cell of a pixel or two takes the light of its middle: such cells
      // are lit several at a time, their pixels filled in their order.
      if constexpr (Sink::kKeepsSpans) {
        if (!options_.wholeCells && smooth_polygon::Small(quad, 4)) {
          QueueSmall({cell.c1, cell.c2, cell.c3, cell.c4},
                     {n.c1, n.c2, n.c3, n.c4});
          return;
        }
      }
      SmoothVertex (&corners)[5] = cellVertices_;
      bool firstFront, secondFront;
      faces_->CellVertices({cell.c1, cell.c2, cell.c3, cell.c4},
                           {n.c1, n.c2, n.c3, n.c4},
                           quad, corners, firstFront, secondFront);
      // A cell of a pixel or two takes the light of its middle.
      if (smooth_polygon::Small(corners, 4)) {
        const RgbColor colour = CentreColour(firstFront, corners, 4);
        if (options_.wholeCells && Convex(quad)) {
          Out().Fill(quad, 4, colour, firstId);
        } else {
          Out().FillGathered(colour);
        }
        return;
      }
      const SmoothVertex* a = corners;
      const SmoothVertex* b = corners + 2;
      if (c2Side) {
        FillGatheredSmooth(secondFront, b, firstFront, a);
      } else {
        FillGatheredSmooth(firstFront, a, secondFront, b);
      }
      return;
    }
    const CellCorners cell = Corners(i, j);
    const ProjectedPoint p1 = PointOf(near, i);
    const ProjectedPoint p2 = PointOf(near, i + 1);
    const ProjectedPoint p3 = PointOf(far, i + 1);
    const ProjectedPoint p4 = PointOf(far, i);
    const CornerNormals n = NormalsOf(i, j);
    const SmoothFace first =
        faces_->Of(cell.c1, cell.c2, cell.c3, {n.c1, n.c2, n.c3});
    const SmoothFace second =
        faces_->Of(cell.c3, cell.c4, cell.c1, {n.c3, n.c4, n.c1});
    if (c2Side) {
      PaintSmoothTriangle(p3, p4, p1, second, secondId);
      PaintSmoothTriangle(p1, p2, p3, first, firstId);
    } else {
      PaintSmoothTriangle(p1, p2, p3, first, firstId);
      PaintSmoothTriangle(p3, p4, p1, second, secondId);
    }
    if (options_.edges) {
      const RgbColor edge = options_.edgeColour;
      PaintEdge(p1, p2, edge);
      PaintEdge(p2, p3, edge);
      PaintEdge(p3, p4, edge);
      PaintEdge(p4, p1, edge);
    }
  }

  // The face a b c cut at the heights shown first, as PaintCutTriangle.
  void PaintSmoothCutTriangle(const SmoothFace& face, Point3 a, Point3 b,
                              Point3 c, std::uint32_t id) {
    CutAtHeights(a, b, c, [&](const CameraPoint* polygon, int count) {
      FillSmoothClipped(face, polygon, count, id);
    });
  }

  // A cell with a corner beyond the heights shown, as PaintCutCell.
  void PaintSmoothCutCell(std::int32_t i, std::int32_t j,
                          const ProjectedRow& near, const ProjectedRow& far,
                          std::uint8_t flags, std::int32_t segmentsX) {
    const CellCorners cell = Corners(i, j);
    if (WhollyCutAway(cell)) return;
    if ((flags & kCellInside) && sink_.Skips(near, far, i, flags, options_.edges)) {
      return;
    }
    const std::uint32_t firstId = TriangleId(i, j, segmentsX, false);
    const std::uint32_t secondId = TriangleId(i, j, segmentsX, true);
    const CornerNormals n = NormalsOf(i, j);
    auto paint = [&](Point3 a, Point3 b, Point3 c,
                     const PackedNormal (&normals)[3], std::uint32_t id) {
      PaintSmoothCutTriangle(faces_->Of(a, b, c, normals), a, b, c, id);
    };
    if (order_.FootOnC2Side(i, j)) {
      paint(cell.c3, cell.c4, cell.c1, {n.c3, n.c4, n.c1}, secondId);
      paint(cell.c1, cell.c2, cell.c3, {n.c1, n.c2, n.c3}, firstId);
    } else {
      paint(cell.c1, cell.c2, cell.c3, {n.c1, n.c2, n.c3}, firstId);
      paint(cell.c3, cell.c4, cell.c1, {n.c3, n.c4, n.c1}, secondId);
    }
    if (options_.edges) {
      const RgbColor edge = options_.edgeColour;
      PaintCutEdge(cell.c1, cell.c2, edge);
      PaintCutEdge(cell.c2, cell.c3, edge);
      PaintCutEdge(cell.c3, cell.c4, edge);
      PaintCutEdge(cell.c4, cell.c1, edge);
    }
  }

  // ---- Cells a hole's rim cuts: their defined parts.

  bool CutByRim(std::int32_t i, std::int32_t j) const {
    return rims_->Cut(i, j, CellTriangle::kC1C2C3) ||
           rims_->Cut(i, j, CellTriangle::kC3C4C1);
  }

  // A cell a rim cuts: of each triangle, in the walk's order, its defined
  // part where it is cut, the whole triangle where it is not and its
  // corners are defined. Every triangle drawn is shaded on its own, as the
  // cell's corners are not all there; with edges, the outline of what is
  // drawn but along the diagonal.
  void PaintRimCell(std::int32_t i, std::int32_t j, std::int32_t segmentsX) {
    const bool c2Side = order_.FootOnC2Side(i, j);
    const CellTriangle first =
        c2Side ? CellTriangle::kC3C4C1 : CellTriangle::kC1C2C3;
    const CellTriangle second =
        c2Side ? CellTriangle::kC1C2C3 : CellTriangle::kC3C4C1;
    DefinedPart parts[2];
    for (const CellTriangle t : {first, second}) {
      DefinedPart& part = parts[static_cast<int>(t)];
      part = PartOfCell(i, j, t);
      const std::uint32_t id =
          TriangleId(i, j, segmentsX, t == CellTriangle::kC3C4C1);
      for (int k = 0; k < part.triangleCount; ++k) {
        const std::uint8_t* corner = part.triangles[k];
        PaintRimTriangle(i, j, part.corners[corner[0]],
                         part.corners[corner[1]], part.corners[corner[2]], id);
      }
    }
    if (!options_.edges) return;
    for (const DefinedPart& part : parts) PaintRimOutline(i, j, part);
  }

  // What of a cell triangle is defined, as a part: the whole triangle when
  // no rim cuts it and its corners are defined.
  DefinedPart PartOfCell(std::int32_t i, std::int32_t j,
                         CellTriangle triangle) const {
    if (rims_->Cut(i, j, triangle)) return rims_->PartOf(i, j, triangle);
    DefinedPart part;
    const std::int32_t is[3] = {i, i + 1, i + 1}, js[3] = {j, j, j + 1};
    const std::int32_t ks[3] = {i + 1, i, i}, ls[3] = {j + 1, j + 1, j};
    const bool c1c2c3 = triangle == CellTriangle::kC1C2C3;
    for (int k = 0; k < 3; ++k) {
      const std::int32_t ci = c1c2c3 ? is[k] : ks[k];
      const std::int32_t cj = c1c2c3 ? js[k] : ls[k];
      if (!surface_.Defined(ci, cj)) return {};
      part.corners[k] = {surface_.PointAt(ci, cj), false, PointIndex(ci, cj)};
    }
    part.count = 3;
    part.triangleCount = 1;
    part.triangles[0][0] = 0;
    part.triangles[0][1] = 1;
    part.triangles[0][2] = 2;
    return part;
  }

  void PaintRimTriangle(std::int32_t i, std::int32_t j, const PartCorner& a,
                        const PartCorner& b, const PartCorner& c,
                        std::uint32_t id) {
    if (smooth_ != nullptr) {
      const PackedNormal normals[3] = {NormalOf(a), NormalOf(b), NormalOf(c)};
      SmoothFace face = faces_->Of(a.position, b.position, c.position, normals);
      // A thin triangle along a rim tilts to either side with its rim
      // points' heights (the last found defined, near a pole anywhere in
      // a range); the side seen is the one its corners' normals face.
      float sum[3] = {0.0f, 0.0f, 0.0f};
      for (const PackedNormal& n : normals) {
        sum[0] += n.x;
        sum[1] += n.y;
        sum[2] += n.z;
      }
      if (sum[0] != 0.0f || sum[1] != 0.0f || sum[2] != 0.0f) {
        const Point3 p = view_.Box().ToBox(a.position);
        const Point3 eye = view_.Eye();
        face.front = sum[0] * (eye.x - p.x) + sum[1] * (eye.y - p.y) +
                         sum[2] * (eye.z - p.z) >
                     0.0;
      }
      PaintSmoothCutTriangle(face, a.position, b.position, c.position, id);
      return;
    }
    // The shader takes a cell: the triangle with its middle as the fourth
    // corner, so that the cell's mean height is the triangle's.
    const Point3 p = a.position, q = b.position, r = c.position;
    const Point3 middle{(p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3,
                        p.z / 3 + q.z / 3 + r.z / 3};
    const std::optional<RgbColor> colour = shade_({i, j, p, q, r, middle});
    if (colour) PaintCutTriangle(p, q, r, *colour, id);
  }

  PackedNormal NormalOf(const PartCorner& corner) const {
    if (!corner.onRim) {
      if (smooth_->normals != nullptr) return (*smooth_->normals)[corner.index];
      const auto pointsX =
          static_cast<std::size_t>(surface_.Grid().PointsX());
      return smooth_->normalMaker->At(
          static_cast<std::int32_t>(corner.index % pointsX),
          static_cast<std::int32_t>(corner.index / pointsX));
    }
    if (smooth_->rimNormals == nullptr) return {};  // the face's own
    return (*smooth_->rimNormals)[corner.index];
  }

  // The sides of the part's triangles that no other of them shares, but
  // those along the cell's diagonal c1-c3, which whole cells do not draw
  // either.
  void PaintRimOutline(std::int32_t i, std::int32_t j, const DefinedPart& part) {
    const std::size_t c1 = PointIndex(i, j), c3 = PointIndex(i + 1, j + 1);
    auto onDiagonal = [&](const PartCorner& corner) {
      if (!corner.onRim) return corner.index == c1 || corner.index == c3;
      const RimPoint& rim = rims_->Points()[corner.index];
      return !rim.inside && rim.edge == LatticeEdge::kDiagonal && rim.i == i &&
             rim.j == j;
    };
    for (int k = 0; k < part.triangleCount; ++k) {
      for (int side = 0; side < 3; ++side) {
        const int from = part.triangles[k][side];
        const int to = part.triangles[k][(side + 1) % 3];
        if (onDiagonal(part.corners[from]) && onDiagonal(part.corners[to])) {
          continue;
        }
        bool shared = false;
        for (int m = 0; m < part.triangleCount && !shared; ++m) {
          if (m == k) continue;
          for (int e = 0; e < 3; ++e) {
            const int a = part.triangles[m][e], b = part.triangles[m][(e + 1) % 3];
            shared = shared || (a == to && b == from) || (a == from && b == to);
          }
        }
        if (!shared) {
          PaintCutEdge(part.corners[from].position, part.corners[to].position,
                       options_.edgeColour);
        }
      }
    }
  }

  const Surface& surface_;
  const View& view_;
  const CellShader& shade_;
  const PaintOptions& options_;
  const WalkOrder& order_;
  Sink& sink_;
  bool cutting_;
  const SmoothCells* smooth_;
  const RimTable* rims_;
  // Of the row being painted, the blocks that reach this painter's rows;
  // null for all.
  const std::uint8_t* reaches_ = nullptr;
  std::optional<SmoothFaces> faces_;  // with smooth light
  // A whole cell's vertices as SmoothFaces::CellVertices writes them: kept,
  // so that the attributes' unused lanes are set once, not for every cell.
  SmoothVertex cellVertices_[5];
  std::vector<std::uint8_t> cells_;
  // The small cells waiting to be lit together, the pixels Gather found
  // for them, and where each one's end there.
  SmallCells small_;
  std::vector<GatheredSpan> smallSpans_;
  std::size_t smallEnds_[SmallCells::kMost] = {};
  static constexpr std::int32_t kWord = 8;  // cells ListVisits takes at once
  std::vector<std::uint8_t> visit_;     // room for ListVisits
  std::vector<std::int32_t> visits_;    // ListVisits's
};

unsigned PaintingThreads(unsigned asked, std::int32_t height) {
  unsigned threads = asked;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min(threads, kMostThreads);
  return std::min(threads, static_cast<unsigned>(std::max(height, 1)));
}

}  // namespace

void PaintSurface(const Surface& surface, const View& view,
                  const CellShader& shade, const PaintOptions& options,
                  Canvas& canvas) {
  const WalkOrder order(surface, view);
  CanvasSink sink(canvas);
  CellPainter<CanvasSink>(surface, view, shade, options, order, sink).Paint();
}

void PaintSurface(const Surface& surface, const View& view,
                  const CellShader& shade, const PaintOptions& options,
                  FrameBuffer& picture, const RasterPainting& raster) {
  const WalkOrder order(surface, view);
  const unsigned threads = PaintingThreads(raster.threads, picture.Height());
  if (raster.pick != nullptr && (raster.pick->Width() != picture.Width() ||
                                 raster.pick->Height() != picture.Height())) {
    raster.pick->Reset(picture.Width(), picture.Height());
  }
  auto paintAlone = [&] {
    RasterSink sink(picture, raster.lineWidth, RowShare{}, raster.pick);
    CellPainter<RasterSink>(surface, view, shade, options, order, sink).Paint();
  };
  if (threads == 1) {
    paintAlone();
    return;
  }
  // Each painter owns a band of rows and walks the cells that reach it in
  // the same order, so each pixel sees the same shapes in the same order as
  // with one; the bands hold about as many cells each.
  // The painters bound the blocks together, each a share of the rows of
  // blocks, and meet once before they paint.
  BlockBounds bounds(surface, view, options.lowest, options.highest,
                     2 + raster.lineWidth);
  std::latch bounded(static_cast<std::ptrdiff_t>(threads));
  std::atomic<bool> stop{false};
  std::vector<std::exception_ptr> failures(threads);
  auto paintShare = [&](unsigned index) {
    try {
      const std::int32_t rowsOfBlocks = bounds.BlocksY();
      bounds.Bound(rowsOfBlocks * static_cast<std::int32_t>(index) / threads,
                   rowsOfBlocks * static_cast<std::int32_t>(index + 1) / threads);
    } catch (...) {
      failures[index] = std::current_exception();
      stop.store(true, std::memory_order_relaxed);
    }
    bounded.arrive_and_wait();
    if (stop.load(std::memory_order_relaxed)) return;
    try {
      const RowShare band = bounds.Bands(static_cast<std::int32_t>(threads),
                                         picture.Height())[index];
      RasterSink sink(picture, raster.lineWidth, band, raster.pick);
      CellPainter<RasterSink>(surface, view, shade, options, order, sink)
          .Paint(bounds, band, stop);
    } catch (...) {
      failures[index] = std::current_exception();
      stop.store(true, std::memory_order_relaxed);
    }
  };
  std::vector<std::thread> helpers;
  bool started = true;
  try {
    helpers.reserve(threads - 1);
    for (unsigned index = 1; index < threads; ++index) {
      helpers.emplace_back(paintShare, index);
    }
  } catch (const std::system_error&) {
    started = false;  // no thread to be had
  }
  if (!started) {
    // The helpers that did start wait for the missing ones to have bounded
    // their blocks: told to stop, they leave without drawing anything.
    stop.store(true);
    bounded.count_down(static_cast<std::ptrdiff_t>(threads - helpers.size()));
    for (std::thread& helper : helpers) helper.join();
    paintAlone();
    return;
  }
  paintShare(0);
  for (std::thread& helper : helpers) helper.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace graph3d
