#include "graph3d/contours.h"

#include <algorithm>
#include <cmath>

#include "graph3d/nice_ticks.h"

namespace graph3d {
namespace {

// Levels beyond this many are not drawn as lines anyway.
constexpr int kMostLevels = 10000;

// A cell's edges: 0 from c1 to c2, 1 from c2 to c3, 2 from c3 to c4, 3
// from c4 to c1 (c1 at (i, j), c2 at (i + 1, j), c3 at (i + 1, j + 1), c4 at
// (i, j + 1)).
//
// For each case (bit k set where corner c(k + 1) is above), the edges each
// piece joins; the saddles 5 and 10 have the pieces for a centre below,
// and kJoined those for a centre at or above.
struct CasePieces {
  int count;
  int edges[2][2];
};

constexpr CasePieces kCases[16] = {
    {0, {}},                // none above
    {1, {{3, 0}}},          // c1
    {1, {{0, 1}}},          // c2
    {1, {{3, 1}}},          // c1 c2
    {1, {{1, 2}}},          // c3
    {2, {{3, 0}, {1, 2}}},  // c1 c3, apart
    {1, {{0, 2}}},          // c2 c3
    {1, {{3, 2}}},          // c1 c2 c3
    {1, {{2, 3}}},          // c4
    {1, {{2, 0}}},          // c1 c4
    {2, {{0, 1}, {2, 3}}},  // c2 c4, apart
    {1, {{2, 1}}},          // c1 c2 c4
    {1, {{1, 3}}},          // c3 c4
    {1, {{1, 0}}},          // c1 c3 c4
    {1, {{0, 3}}},          // c2 c3 c4
    {0, {}},                // all above
};

// The saddles with their corners above joined through the centre: the
// pieces cut off the corners below instead.
constexpr CasePieces kJoined5 = {2, {{0, 1}, {2, 3}}};
constexpr CasePieces kJoined10 = {2, {{3, 0}, {1, 2}}};

struct Corner {
  double x, y, z;
};

// Where the level crosses the edge from a to b, a and b being the edge's
// ends from its lower-index one.
Point3 Crossing(const Corner& a, const Corner& b, double level) {
  const double t = (level - a.z) / (b.z - a.z);
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), level};
}

}  // namespace

std::vector<double> ContourLevels(double low, double high, int count) {
  std::vector<double> levels;
  count = std::min(count, kMostLevels);
  if (count <= 0 || !(low < high) || !std::isfinite(high - low)) return levels;
  // The finest step whose values strictly inside the range are at most
  // `count`: the ends may be round numbers too.
  for (int most = count + 2; most >= 1; --most) {
    levels.clear();
    for (const double value : NiceTicks(low, high, most).values) {
      if (value > low && value < high) levels.push_back(value);
    }
    if (static_cast<int>(levels.size()) <= count) break;
  }
  return levels;
}

ContourLines TraceContours(const Surface& surface,
                           std::span<const double> levels) {
  const Lattice& lattice = surface.Grid();
  std::vector<std::uint32_t> starts;
  std::vector<ContourSegment> segments;
  starts.reserve(static_cast<std::size_t>(lattice.segmentsX) *
                     lattice.segmentsY + 1);
  starts.push_back(0);
  for (std::int32_t j = 0; j < lattice.segmentsY; ++j) {
    for (std::int32_t i = 0; i < lattice.segmentsX; ++i) {
      const Corner c[4] = {
          {lattice.X(i), lattice.Y(j), surface.Height(i, j)},
          {lattice.X(i + 1), lattice.Y(j), surface.Height(i + 1, j)},
          {lattice.X(i + 1), lattice.Y(j + 1), surface.Height(i + 1, j + 1)},
          {lattice.X(i), lattice.Y(j + 1), surface.Height(i, j + 1)}};
      const bool usable = std::isfinite(c[0].z) && std::isfinite(c[1].z) &&
                          std::isfinite(c[2].z) && std::isfinite(c[3].z);
      const double lowest = std::min({c[0].z, c[1].z, c[2].z, c[3].z});
      const double highest = std::max({c[0].z, c[1].z, c[2].z, c[3].z});
      for (std::size_t level = 0; usable && level < levels.size(); ++level) {
        const double value = levels[level];
        // All corners below, or all at or above: most levels, most cells.
        if (value > highest || value <= lowest) continue;
        int bits = 0;
        for (int k = 0; k < 4; ++k) {
          if (c[k].z >= value) bits |= 1 << k;
        }
        const CasePieces* pieces = &kCases[bits];
        if (bits == 5 || bits == 10) {
          // The mean in quarters, so that no sum can overflow.
          const double centre = c[0].z / 4 + c[1].z / 4 + c[2].z / 4 + c[3].z / 4;
          if (centre >= value) pieces = bits == 5 ? &kJoined5 : &kJoined10;
        }
        // Each edge from its lower-index end: c1-c2, c2-c3, c4-c3, c1-c4.
        auto crossing = [&](int edge) {
          switch (edge) {
            case 0:
              return Crossing(c[0], c[1], value);
            case 1:
              return Crossing(c[1], c[2], value);
            case 2:
              return Crossing(c[3], c[2], value);
            default:
              return Crossing(c[0], c[3], value);
          }
        };
        for (int p = 0; p < pieces->count; ++p) {
          const Point3 from = crossing(pieces->edges[p][0]);
          const Point3 to = crossing(pieces->edges[p][1]);
          if (from.x == to.x && from.y == to.y) continue;
          segments.push_back({from, to, static_cast<std::int32_t>(level)});
        }
      }
      starts.push_back(static_cast<std::uint32_t>(segments.size()));
    }
  }
  return ContourLines(lattice.segmentsX, lattice.segmentsY, std::move(starts),
                      std::move(segments));
}

std::vector<ContourSegment> AtHeight(std::span<const ContourSegment> segments,
                                     double z) {
  std::vector<ContourSegment> projected(segments.begin(), segments.end());
  for (ContourSegment& s : projected) {
    s.from.z = z;
    s.to.z = z;
  }
  return projected;
}

}  // namespace graph3d
