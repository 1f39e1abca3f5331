#include "graph3d/rim.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "graph3d/geometry/polygon_triangles.h"

namespace graph3d {
namespace {

constexpr CellTriangle kTriangles[] = {CellTriangle::kC1C2C3,
                                       CellTriangle::kC3C4C1};

struct LatticePoint {
  std::int32_t i;
  std::int32_t j;
};

LatticePoint EdgeEnd(LatticePoint start, LatticeEdge edge) {
  switch (edge) {
    case LatticeEdge::kAlongX:
      return {start.i + 1, start.j};
    case LatticeEdge::kAlongY:
      return {start.i, start.j + 1};
    case LatticeEdge::kDiagonal:
      break;
  }
  return {start.i + 1, start.j + 1};
}

std::uint64_t PointKey(std::int32_t i, std::int32_t j, std::int32_t pointsX) {
  return static_cast<std::uint64_t>(j) * static_cast<std::uint64_t>(pointsX) +
         static_cast<std::uint64_t>(i);
}

std::uint64_t EdgeKey(LatticePoint start, LatticeEdge edge,
                      std::int32_t pointsX) {
  return PointKey(start.i, start.j, pointsX) * 3u +
         static_cast<std::uint64_t>(edge);
}

std::uint64_t TriangleKey(std::int32_t i, std::int32_t j,
                          CellTriangle triangle, std::int32_t pointsX) {
  return PointKey(i, j, pointsX) * 2u + static_cast<std::uint64_t>(triangle);
}

// A cell triangle's corners in its own order, and its sides: side k runs
// from corner k to corner k + 1 along the lattice edge `edge[k]` from
// `start[k]`, forward (from that start) or back.
struct TriangleShape {
  LatticePoint corners[3];
  LatticePoint start[3];
  LatticeEdge edge[3];
  bool forward[3];
};

TriangleShape ShapeOf(std::int32_t i, std::int32_t j, CellTriangle triangle) {
  const LatticePoint c1{i, j}, c2{i + 1, j}, c3{i + 1, j + 1}, c4{i, j + 1};
  constexpr LatticeEdge kX = LatticeEdge::kAlongX, kY = LatticeEdge::kAlongY,
                        kD = LatticeEdge::kDiagonal;
  if (triangle == CellTriangle::kC1C2C3) {
    return {{c1, c2, c3}, {c1, c2, c1}, {kX, kY, kD}, {true, true, false}};
  }
  return {{c3, c4, c1}, {c4, c1, c1}, {kX, kY, kD}, {false, false, true}};
}

// The triangles that have the edge as a side (one or two, within the
// lattice).
int TrianglesBeside(LatticePoint start, LatticeEdge edge,
                    const Lattice& lattice, LatticePoint cells[2],
                    CellTriangle triangles[2]) {
  int count = 0;
  auto add = [&](std::int32_t i, std::int32_t j, CellTriangle t) {
    if (i < 0 || j < 0 || i >= lattice.segmentsX || j >= lattice.segmentsY) {
      return;
    }
    cells[count] = {i, j};
    triangles[count++] = t;
  };
  switch (edge) {
    case LatticeEdge::kAlongX:
      add(start.i, start.j, CellTriangle::kC1C2C3);
      add(start.i, start.j - 1, CellTriangle::kC3C4C1);
      break;
    case LatticeEdge::kAlongY:
      add(start.i, start.j, CellTriangle::kC3C4C1);
      add(start.i - 1, start.j, CellTriangle::kC1C2C3);
      break;
    case LatticeEdge::kDiagonal:
      add(start.i, start.j, CellTriangle::kC1C2C3);
      add(start.i, start.j, CellTriangle::kC3C4C1);
      break;
  }
  return count;
}

// A search between two points of the plane of x and y, one defined and one
// not, by halving: `low` and `high` are the parts of the way known to be
// as the start and as the end. `found` is the last defined point met (the
// start itself where that is the defined one).
struct Bisection {
  Point3 start;  // its height where defined
  double endX = 0.0, endY = 0.0;
  bool startDefined = true;
  double low = 0.0, high = 1.0;
  bool haveFound = false;
  Point3 found;

  Bisection() = default;
  Bisection(Point3 from, bool fromDefined, double toX, double toY)
      : start(from), endX(toX), endY(toY), startDefined(fromDefined),
        haveFound(fromDefined), found(from) {}
  double Middle() const { return (low + high) / 2; }
};

// Halves every search `steps` times, all middles in one call each step.
std::int64_t Bisect(std::vector<Bisection>& searches, int steps,
                    const HeightsAt& heightsAt) {
  std::vector<double> xs(searches.size()), ys(searches.size()),
      heights(searches.size());
  std::int64_t evaluations = 0;
  for (int s = 0; s < steps && !searches.empty(); ++s) {
    for (std::size_t k = 0; k < searches.size(); ++k) {
      const Bisection& b = searches[k];
      xs[k] = b.start.x + b.Middle() * (b.endX - b.start.x);
      ys[k] = b.start.y + b.Middle() * (b.endY - b.start.y);
      heights[k] = NAN;
    }
    heightsAt(xs, ys, heights);
    evaluations += static_cast<std::int64_t>(searches.size());
    for (std::size_t k = 0; k < searches.size(); ++k) {
      Bisection& b = searches[k];
      const bool defined = !std::isnan(heights[k]);
      (defined == b.startDefined ? b.low : b.high) = b.Middle();
      if (defined) {
        b.found = {xs[k], ys[k], heights[k]};
        b.haveFound = true;
      }
    }
  }
  return evaluations;
}

// The heights at the points, in one call.
std::vector<double> HeightsOf(const std::vector<Point3>& points,
                              const HeightsAt& heightsAt) {
  std::vector<double> xs, ys, heights(points.size(), NAN);
  for (const Point3& p : points) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  if (!points.empty()) heightsAt(xs, ys, heights);
  return heights;
}

// One item of a cut triangle's outline round its sides, in the
// triangle's order: a defined corner, or a crossing of a side.
struct OutlineItem {
  PartCorner corner;
  bool crossing = false;
  bool leaves = false;  // a crossing after which the outline is undefined
};

// The rim inside a triangle from a crossing that leaves the defined part
// to the one where the outline enters it again: its points in order, and
// after each whether the piece to the next is still to be followed.
struct Curve {
  std::size_t leave;  // indices into the outline
  std::size_t enter;
  std::vector<PartCorner> points;  // from the leaving crossing to the entering
  std::vector<bool> open;
};

// A cut triangle while its rim is being followed.
struct CutTriangle {
  std::int32_t i, j;
  CellTriangle triangle;
  Point3 corners[3];
  double turn;  // +1 where the corners run counter-clockwise in x, y
  std::vector<OutlineItem> outline;
  std::vector<Curve> curves;
};

// The far end, from `m` along the direction (dx, dy), of the triangle's
// inside; `m` lies within it.
double ExitDistance(const CutTriangle& t, double mx, double my, double dx,
                    double dy) {
  double exit = HUGE_VAL;
  for (int k = 0; k < 3; ++k) {
    const Point3 a = t.corners[k], b = t.corners[(k + 1) % 3];
    // The side's outward normal.
    const double ox = t.turn * (b.y - a.y), oy = -t.turn * (b.x - a.x);
    const double toward = dx * ox + dy * oy;
    if (!(toward > 0.0)) continue;
    const double distance = (a.x - mx) * ox + (a.y - my) * oy;
    exit = std::fmin(exit, std::fmax(distance, 0.0) / toward);
  }
  return exit;
}

// How far p lies from the line through a and b, in cells.
double OffChord(Point3 p, Point3 a, Point3 b, double cellX, double cellY) {
  const double ax = a.x / cellX, ay = a.y / cellY;
  const double bx = b.x / cellX - ax, by = b.y / cellY - ay;
  const double px = p.x / cellX - ax, py = p.y / cellY - ay;
  const double length = std::hypot(bx, by);
  if (!(length > 0.0)) return std::hypot(px, py);
  return std::fabs(bx * py - by * px) / length;
}

// Twice the signed area of a, b, c in the plane of x and y.
double Turn(Point3 a, Point3 b, Point3 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}


}  // namespace

// Finds a surface's rims stage by stage into a table: the crossings of the
// sides, the cut triangles' outlines, the pairing of their crossings, the
// rims followed inside, the parts and their triangles, and what each rim
// point's normal will take.
class RimTableBuilder {
 public:
  RimTableBuilder(const Surface& surface, const HeightsAt& heightsAt,
                  RimOptions options)
      : surface_(surface),
        lattice_(surface.Grid()),
        heightsAt_(heightsAt),
        options_(options),
        steps_(std::clamp(options.steps, 0, 60)),
        depth_(std::clamp(options.depth, 0, 3)),
        pointsX_(lattice_.PointsX()),
        cellX_(std::fabs(lattice_.x2 - lattice_.x1) / lattice_.segmentsX),
        cellY_(std::fabs(lattice_.y2 - lattice_.y1) / lattice_.segmentsY) {
    table_.pointsX_ = pointsX_;
  }

  RimTable Build() {
    CrossSides();
    OutlineCutTriangles();
    PairCrossings();
    for (int round = 0; round < depth_ && FollowRims(round + 1 == depth_);
         ++round) {
    }
    StoreParts();
    FindNearestPoints();
    FindRunsAndSteps();
    return std::move(table_);
  }

 private:
  struct Side {
    std::uint64_t key;
    LatticePoint start;
    LatticeEdge edge;
  };

  bool Defined(LatticePoint p) const { return surface_.Defined(p.i, p.j); }
  Point3 At(LatticePoint p) const { return surface_.PointAt(p.i, p.j); }

  std::vector<double> Heights(const std::vector<Point3>& points) {
    table_.evaluations_ += static_cast<std::int64_t>(points.size());
    return HeightsOf(points, heightsAt_);
  }

  // The sides of every triangle with both defined and undefined corners,
  // each once, in the order of their keys.
  std::vector<Side> MixedSides() const {
    std::vector<Side> sides;
    for (std::int32_t j = 0; j < lattice_.segmentsY; ++j) {
      for (std::int32_t i = 0; i < lattice_.segmentsX; ++i) {
        for (const CellTriangle triangle : kTriangles) {
          const TriangleShape shape = ShapeOf(i, j, triangle);
          const int count = Defined(shape.corners[0]) +
                            Defined(shape.corners[1]) +
                            Defined(shape.corners[2]);
          if (count == 0 || count == 3) continue;
          for (int k = 0; k < 3; ++k) {
            sides.push_back({EdgeKey(shape.start[k], shape.edge[k], pointsX_),
                             shape.start[k], shape.edge[k]});
          }
        }
      }
    }
    std::sort(sides.begin(), sides.end(),
              [](const Side& a, const Side& b) { return a.key < b.key; });
    sides.erase(std::unique(sides.begin(), sides.end(),
                            [](const Side& a, const Side& b) {
                              return a.key == b.key;
                            }),
                sides.end());
    return sides;
  }

  // The crossings of those sides: once where the ends differ, twice where
  // the ends agree and the middle differs from them; kept as rim points,
  // side by side in order along each.
  void CrossSides() {
    const std::vector<Side> sides = MixedSides();
    std::vector<Point3> middles;
    for (const Side& side : sides) {
      const LatticePoint end = EdgeEnd(side.start, side.edge);
      if (Defined(side.start) != Defined(end)) continue;
      const Point3 a = At(side.start), b = At(end);
      middles.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2, 0.0});
    }
    const std::vector<double> middleHeights = Heights(middles);

    struct Crossing {
      std::size_t side;
      double from, to;  // along the side, where the search starts and ends
    };
    std::vector<Crossing> crossings;
    std::vector<Bisection> searches;
    std::size_t nextMiddle = 0;
    for (std::size_t s = 0; s < sides.size(); ++s) {
      const LatticePoint end = EdgeEnd(sides[s].start, sides[s].edge);
      const Point3 a = At(sides[s].start), b = At(end);
      const bool aDefined = Defined(sides[s].start);
      if (aDefined != Defined(end)) {
        crossings.push_back({s, aDefined ? 0.0 : 1.0, aDefined ? 1.0 : 0.0});
        const Point3 to = aDefined ? b : a;
        searches.emplace_back(aDefined ? a : b, true, to.x, to.y);
        continue;
      }
      const std::size_t m = nextMiddle++;
      const bool middleDefined = !std::isnan(middleHeights[m]);
      if (middleDefined == aDefined) continue;
      Point3 middle = middles[m];
      middle.z = middleHeights[m];
      // From the defined point toward the undefined one, on each half.
      for (const bool firstHalf : {true, false}) {
        const Point3 end2 = firstHalf ? a : b;
        const double endAlong = firstHalf ? 0.0 : 1.0;
        if (middleDefined) {
          crossings.push_back({s, 0.5, endAlong});
          searches.emplace_back(middle, true, end2.x, end2.y);
        } else {
          crossings.push_back({s, endAlong, 0.5});
          searches.emplace_back(end2, true, middle.x, middle.y);
        }
      }
    }
    table_.evaluations_ += Bisect(searches, steps_, heightsAt_);

    std::vector<std::size_t> order(crossings.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    auto alongOf = [&](std::size_t k) {
      const Crossing& c = crossings[k];
      return c.from + searches[k].low * (c.to - c.from);
    };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      if (crossings[a].side != crossings[b].side) {
        return crossings[a].side < crossings[b].side;
      }
      return alongOf(a) < alongOf(b);
    });
    table_.edgeStarts_.push_back(0);
    for (std::size_t n = 0; n < order.size(); ++n) {
      const std::size_t k = order[n];
      const Side& side = sides[crossings[k].side];
      RimPoint rim;
      rim.i = side.start.i;
      rim.j = side.start.j;
      rim.edge = side.edge;
      rim.along = alongOf(k);
      rim.position = searches[k].found;
      table_.edgePoints_.push_back(
          static_cast<std::uint32_t>(table_.points_.size()));
      table_.points_.push_back(rim);
      const bool lastOfSide = n + 1 == order.size() ||
                              crossings[order[n + 1]].side != crossings[k].side;
      if (lastOfSide) {
        table_.edgeKeys_.push_back(side.key);
        table_.edgeStarts_.push_back(
            static_cast<std::uint32_t>(table_.edgePoints_.size()));
      }
    }
  }

  // The triangles with crossings on a side, each with its outline round
  // its sides: a defined corner, then the side's crossings in the
  // triangle's direction.
  void OutlineCutTriangles() {
    std::vector<std::uint64_t> keys;
    for (const std::uint64_t key : table_.edgeKeys_) {
      const std::uint64_t point = key / 3u;
      const LatticePoint start{static_cast<std::int32_t>(point % pointsX_),
                               static_cast<std::int32_t>(point / pointsX_)};
      LatticePoint cells[2];
      CellTriangle triangles[2];
      const int count = TrianglesBeside(
          start, static_cast<LatticeEdge>(key % 3u), lattice_, cells, triangles);
      for (int k = 0; k < count; ++k) {
        keys.push_back(TriangleKey(cells[k].i, cells[k].j, triangles[k], pointsX_));
      }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    cuts_.reserve(keys.size());
    for (const std::uint64_t key : keys) {
      const std::uint64_t point = key / 2u;
      CutTriangle cut;
      cut.i = static_cast<std::int32_t>(point % pointsX_);
      cut.j = static_cast<std::int32_t>(point / pointsX_);
      cut.triangle = static_cast<CellTriangle>(key % 2u);
      const TriangleShape shape = ShapeOf(cut.i, cut.j, cut.triangle);
      for (int k = 0; k < 3; ++k) cut.corners[k] = At(shape.corners[k]);
      cut.turn = Turn(cut.corners[0], cut.corners[1], cut.corners[2]) > 0.0
                     ? 1.0
                     : -1.0;
      for (int k = 0; k < 3; ++k) {
        const LatticePoint corner = shape.corners[k];
        bool state = Defined(corner);
        if (state) {
          cut.outline.push_back(
              {{At(corner), false, PointKey(corner.i, corner.j, pointsX_)},
               false, false});
        }
        const std::span<const std::uint32_t> onSide =
            table_.OnEdge(shape.start[k].i, shape.start[k].j, shape.edge[k]);
        for (std::size_t n = 0; n < onSide.size(); ++n) {
          const std::uint32_t index =
              onSide[shape.forward[k] ? n : onSide.size() - 1 - n];
          state = !state;
          cut.outline.push_back(
              {{table_.points_[index].position, true, index}, true, !state});
        }
      }
      cuts_.push_back(std::move(cut));
    }
  }

  // Which entering crossing each leaving one's rim runs to. With two, the
  // next; with more, the outline's defined stretches are either joined
  // inside (each rim to the next entering crossing) or apart (each to the
  // one before it), as marching squares decides a saddle: by the middle of
  // the crossings, defined or not.
  void PairCrossings() {
    std::vector<Point3> centres;
    std::vector<std::size_t> centreCuts;
    for (std::size_t c = 0; c < cuts_.size(); ++c) {
      Point3 sum{};
      int count = 0;
      for (const OutlineItem& item : cuts_[c].outline) {
        if (!item.crossing) continue;
        sum = {sum.x + item.corner.position.x, sum.y + item.corner.position.y,
               0.0};
        ++count;
      }
      if (count <= 2) continue;
      centres.push_back({sum.x / count, sum.y / count, 0.0});
      centreCuts.push_back(c);
    }
    const std::vector<double> centreHeights = Heights(centres);
    std::vector<bool> apart(cuts_.size(), false);
    for (std::size_t k = 0; k < centres.size(); ++k) {
      apart[centreCuts[k]] = std::isnan(centreHeights[k]);
    }
    for (std::size_t c = 0; c < cuts_.size(); ++c) {
      CutTriangle& cut = cuts_[c];
      const std::size_t n = cut.outline.size();
      for (std::size_t k = 0; k < n; ++k) {
        if (!cut.outline[k].leaves) continue;
        std::size_t enter = k;
        do {
          enter = apart[c] ? (enter + n - 1) % n : (enter + 1) % n;
        } while (!(cut.outline[enter].crossing && !cut.outline[enter].leaves));
        cut.curves.push_back({k,
                              enter,
                              {cut.outline[k].corner, cut.outline[enter].corner},
                              {steps_ > 0, false}});
      }
    }
  }

  // One round of following the rims inside: each open piece halved along
  // the perpendicular of its chord, from its middle (evaluated first)
  // toward the triangle's side. The defined part lies left of a rim run
  // from its leaving crossing to its entering one where the triangle runs
  // counter-clockwise, right where it runs clockwise. False when no piece
  // was open.
  bool FollowRims(bool last) {
    struct Piece {
      std::size_t cut, curve, after;
      double dx, dy;  // toward the defined side, across the chord
    };
    std::vector<Piece> pieces;
    std::vector<Point3> starts;
    for (std::size_t c = 0; c < cuts_.size(); ++c) {
      CutTriangle& cut = cuts_[c];
      for (std::size_t r = 0; r < cut.curves.size(); ++r) {
        Curve& curve = cut.curves[r];
        for (std::size_t k = 0; k + 1 < curve.points.size(); ++k) {
          if (!curve.open[k]) continue;
          const Point3 a = curve.points[k].position;
          const Point3 b = curve.points[k + 1].position;
          const double length = std::hypot(b.x - a.x, b.y - a.y);
          if (!(length > 0.0)) {
            curve.open[k] = false;
            continue;
          }
          pieces.push_back({c, r, k, -cut.turn * (b.y - a.y) / length,
                            cut.turn * (b.x - a.x) / length});
          starts.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2, 0.0});
        }
      }
    }
    if (pieces.empty()) return false;
    const std::vector<double> startHeights = Heights(starts);
    std::vector<Bisection> across;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      Point3 start = starts[p];
      start.z = startHeights[p];
      const bool startDefined = !std::isnan(start.z);
      // Toward the undefined side from a defined middle, else back.
      const double sign = startDefined ? -1.0 : 1.0;
      const double dx = sign * pieces[p].dx, dy = sign * pieces[p].dy;
      const double reach =
          ExitDistance(cuts_[pieces[p].cut], start.x, start.y, dx, dy);
      across.emplace_back(start, startDefined, start.x + reach * dx,
                          start.y + reach * dy);
    }
    table_.evaluations_ += Bisect(across, steps_, heightsAt_);

    // The points found go into their rims after their pieces' starts, the
    // last first so that the places stay right. A piece whose middle point
    // lies close to its chord is straight, and so are its halves.
    for (std::size_t p = pieces.size(); p-- > 0;) {
      const CutTriangle& cut = cuts_[pieces[p].cut];
      Curve& curve = cuts_[pieces[p].cut].curves[pieces[p].curve];
      const std::size_t k = pieces[p].after;
      const Bisection& found = across[p];
      if (!found.haveFound) {  // nothing defined met: keep the chord
        curve.open[k] = false;
        continue;
      }
      const bool straight =
          last || OffChord(found.found, curve.points[k].position,
                           curve.points[k + 1].position, cellX_,
                           cellY_) <= options_.straight;
      RimPoint rim;
      rim.i = cut.i;
      rim.j = cut.j;
      rim.inside = true;
      rim.triangle = cut.triangle;
      rim.position = found.found;
      const auto after = static_cast<std::ptrdiff_t>(k) + 1;
      curve.points.insert(curve.points.begin() + after,
                          {found.found, true, table_.points_.size()});
      table_.points_.push_back(rim);
      curve.open[k] = !straight;
      curve.open.insert(curve.open.begin() + after, !straight);
    }
    return true;
  }

  // Each cut triangle's part: each defined stretch of its outline from an
  // entering crossing to the next leaving one, then the rim from there to
  // its entering crossing, and so on until the piece closes; each piece
  // cut into triangles.
  void StoreParts() {
    table_.cutCells_.assign(
        static_cast<std::size_t>(lattice_.segmentsX) * lattice_.segmentsY, 0);
    for (const CutTriangle& cut : cuts_) {
      table_.cutCells_[static_cast<std::size_t>(cut.j) * lattice_.segmentsX +
                       cut.i] |=
          static_cast<std::uint8_t>(1u << static_cast<int>(cut.triangle));
      RimTable::StoredPart stored{
          static_cast<std::uint32_t>(table_.partCorners_.size()),
          static_cast<std::uint32_t>(table_.partTriangles_.size()), 0, 0};
      const std::size_t n = cut.outline.size();
      std::vector<const Curve*> curveFrom(n, nullptr);
      for (const Curve& curve : cut.curves) curveFrom[curve.leave] = &curve;
      std::vector<bool> used(n, false);
      for (std::size_t begin = 0; begin < n; ++begin) {
        const OutlineItem& first = cut.outline[begin];
        if (used[begin] || !first.crossing || first.leaves) continue;
        PartCorner piece[kMostPartCorners];
        Point3 places[kMostPartCorners];
        int count = 0;
        auto add = [&](const PartCorner& corner) {
          if (count == kMostPartCorners) return;
          places[count] = corner.position;
          piece[count++] = corner;
        };
        for (std::size_t k = begin; !used[k];) {
          used[k] = true;
          add(cut.outline[k].corner);
          const Curve* curve = curveFrom[k];
          if (curve == nullptr) {
            k = (k + 1) % n;
            continue;
          }
          for (std::size_t m = 1; m + 1 < curve->points.size(); ++m) {
            add(curve->points[m]);
          }
          k = curve->enter;
        }
        if (count < 3 || stored.count + count > kMostPartCorners) continue;
        std::uint8_t triangles[kMostPartCorners - 2][3];
        const int made = TrianglesOfPolygon(places, count, cut.turn, triangles);
        for (int m = 0; m < made; ++m) {
          table_.partTriangles_.push_back(
              {static_cast<std::uint8_t>(triangles[m][0] + stored.count),
               static_cast<std::uint8_t>(triangles[m][1] + stored.count),
               static_cast<std::uint8_t>(triangles[m][2] + stored.count)});
        }
        for (int m = 0; m < count; ++m) table_.partCorners_.push_back(piece[m]);
        stored.count = static_cast<std::uint8_t>(stored.count + count);
        stored.triangleCount =
            static_cast<std::uint8_t>(stored.triangleCount + made);
      }
      table_.partKeys_.push_back(
          TriangleKey(cut.i, cut.j, cut.triangle, pointsX_));
      table_.parts_.push_back(stored);
    }
  }

  // Each rim point's nearest defined lattice point among the corners of the
  // cells about its own.
  void FindNearestPoints() {
    for (RimPoint& rim : table_.points_) {
      double nearest = HUGE_VAL;
      for (std::int32_t j = rim.j - 1; j <= rim.j + 2; ++j) {
        for (std::int32_t i = rim.i - 1; i <= rim.i + 2; ++i) {
          if (i < 0 || j < 0 || i > lattice_.segmentsX ||
              j > lattice_.segmentsY || !surface_.Defined(i, j)) {
            continue;
          }
          const double distance =
              std::hypot((lattice_.X(i) - rim.position.x) / cellX_,
                         (lattice_.Y(j) - rim.position.y) / cellY_);
          if (distance < nearest) {
            nearest = distance;
            rim.nearI = i;
            rim.nearJ = j;
          }
        }
      }
    }
  }

  // The way the rim runs through each point (the pieces on either side of
  // it, each counted as one whatever its length in cells), and a step of
  // 1/64 of a cell from it across the rim into the defined part: left of
  // the rim's way where the triangles run counter-clockwise.
  void FindRunsAndSteps() {
    for (const CutTriangle& cut : cuts_) {
      for (const Curve& curve : cut.curves) {
        for (std::size_t k = 0; k + 1 < curve.points.size(); ++k) {
          const Point3 a = curve.points[k].position;
          const Point3 b = curve.points[k + 1].position;
          const double length = std::hypot((b.x - a.x) / cellX_,
                                           (b.y - a.y) / cellY_);
          if (!(length > 0.0)) continue;
          for (const std::size_t index :
               {curve.points[k].index, curve.points[k + 1].index}) {
            Point3& run = table_.points_[index].run;
            run = {run.x + (b.x - a.x) / length, run.y + (b.y - a.y) / length,
                   run.z + (b.z - a.z) / length};
          }
        }
      }
    }
    const double turn =
        (lattice_.x2 - lattice_.x1) * (lattice_.y2 - lattice_.y1) > 0.0 ? 1.0
                                                                        : -1.0;
    constexpr double kStep = 1.0 / 64;
    std::vector<Point3> inside;
    std::vector<std::size_t> insideOf;
    for (std::size_t k = 0; k < table_.points_.size(); ++k) {
      const RimPoint& rim = table_.points_[k];
      const double rx = rim.run.x / cellX_, ry = rim.run.y / cellY_;
      const double length = std::hypot(rx, ry);
      if (!(length > 0.0) || !std::isfinite(length)) continue;
      inside.push_back(
          {rim.position.x - turn * kStep * ry / length * cellX_,
           rim.position.y + turn * kStep * rx / length * cellY_, 0.0});
      insideOf.push_back(k);
    }
    const std::vector<double> insideHeights = Heights(inside);
    for (std::size_t n = 0; n < inside.size(); ++n) {
      if (std::isnan(insideHeights[n])) continue;
      RimPoint& rim = table_.points_[insideOf[n]];
      rim.inward = {inside[n].x - rim.position.x, inside[n].y - rim.position.y,
                    insideHeights[n] - rim.position.z};
    }
  }

  const Surface& surface_;
  const Lattice& lattice_;
  const HeightsAt& heightsAt_;
  RimOptions options_;
  int steps_;
  int depth_;
  std::int32_t pointsX_;
  double cellX_, cellY_;  // a cell's size along x and y
  RimTable table_;
  std::vector<CutTriangle> cuts_;
};

bool RimTable::Cut(std::int32_t i, std::int32_t j,
                   CellTriangle triangle) const {
  const std::size_t cell =
      static_cast<std::size_t>(j) * static_cast<std::size_t>(pointsX_ - 1) + i;
  if (cell >= cutCells_.size()) return false;
  return (cutCells_[cell] >> static_cast<int>(triangle) & 1u) != 0;
}

const std::uint8_t* RimTable::CutCellsOfRow(std::int32_t j) const {
  const auto cells = static_cast<std::size_t>(pointsX_ - 1);
  const auto first = static_cast<std::size_t>(j) * cells;
  if (j < 0 || first + cells > cutCells_.size()) return nullptr;
  return cutCells_.data() + first;
}

DefinedPart RimTable::PartOf(std::int32_t i, std::int32_t j,
                             CellTriangle triangle) const {
  DefinedPart part;
  const std::uint64_t key = TriangleKey(i, j, triangle, pointsX_);
  const auto found = std::lower_bound(partKeys_.begin(), partKeys_.end(), key);
  if (found == partKeys_.end() || *found != key) return part;
  const StoredPart& stored =
      parts_[static_cast<std::size_t>(found - partKeys_.begin())];
  part.count = stored.count;
  std::copy_n(partCorners_.begin() + stored.firstCorner, stored.count,
              part.corners);
  part.triangleCount = stored.triangleCount;
  for (int k = 0; k < stored.triangleCount; ++k) {
    const std::array<std::uint8_t, 3>& t = partTriangles_[stored.firstTriangle + k];
    std::copy(t.begin(), t.end(), part.triangles[k]);
  }
  return part;
}

std::span<const std::uint32_t> RimTable::OnEdge(std::int32_t i, std::int32_t j,
                                                LatticeEdge edge) const {
  const std::uint64_t key = EdgeKey({i, j}, edge, pointsX_);
  const auto found = std::lower_bound(edgeKeys_.begin(), edgeKeys_.end(), key);
  if (found == edgeKeys_.end() || *found != key) return {};
  const auto k = static_cast<std::size_t>(found - edgeKeys_.begin());
  return std::span<const std::uint32_t>(edgePoints_)
      .subspan(edgeStarts_[k], edgeStarts_[k + 1] - edgeStarts_[k]);
}

RimTable FindRims(const Surface& surface, const HeightsAt& heightsAt,
                  RimOptions options) {
  return RimTableBuilder(surface, heightsAt, options).Build();
}

}  // namespace graph3d
