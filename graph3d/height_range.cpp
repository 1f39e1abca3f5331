#include "graph3d/height_range.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graph3d/rim.h"

namespace graph3d {
namespace {

constexpr double kBodyShare = 0.05;   // percentile of the body's ends
constexpr double kFarOut = 1.5;       // body widths beyond it
constexpr double kFewShare = 0.04;    // of all heights, on one side
constexpr double kJumpShare = 0.25;   // of the whole range
constexpr double kFlatBody = 1e-30;   // of the largest height's magnitude
constexpr std::size_t kMostSampled = 65536;

// The p-th quantile of the values, between the two nearest ranks.
double Quantile(std::vector<double>& values, double p) {
  const double position = p * static_cast<double>(values.size() - 1);
  const auto rank = static_cast<std::size_t>(position);
  std::nth_element(values.begin(), values.begin() + rank, values.end());
  const double below = values[rank];
  if (rank + 1 >= values.size()) return below;
  const double above =
      *std::min_element(values.begin() + rank + 1, values.end());
  return below + (position - rank) * (above - below);
}

// The defined heights of a sub-lattice of at most about kMostSampled points.
std::vector<double> SampledHeights(const Surface& surface) {
  const Lattice& lattice = surface.Grid();
  const double points = static_cast<double>(lattice.PointCount());
  const auto step = static_cast<std::int32_t>(
      std::max(1.0, std::ceil(std::sqrt(points / kMostSampled))));
  std::vector<double> heights;
  for (std::int32_t j = 0; j < lattice.PointsY(); j += step) {
    for (std::int32_t i = 0; i < lattice.PointsX(); i += step) {
      if (surface.Defined(i, j)) heights.push_back(surface.Height(i, j));
    }
  }
  return heights;
}

}  // namespace

HeightRange AutomaticHeightRange(const Surface& surface) {
  return AutomaticHeightRange(surface, surface.LowestAndHighest());
}

HeightRange AutomaticHeightRange(const Surface& surface, HeightBounds bounds) {
  HeightRange range;
  range.lowest = bounds.lowest;
  range.highest = bounds.highest;
  range.low = range.lowest;
  range.high = range.highest;
  std::vector<double> sample = SampledHeights(surface);
  if (std::isnan(range.lowest) || sample.size() < 2) return range;

  const double bodyLow = Quantile(sample, kBodyShare);
  const double bodyHigh = Quantile(sample, 1 - kBodyShare);
  // Halves, so that heights near the largest double stay finite.
  const double halfWidth = bodyHigh / 2 - bodyLow / 2;
  const double largest = std::max(std::fabs(range.lowest), std::fabs(range.highest));
  if (!(halfWidth > kFlatBody / 2 * largest)) return range;
  const double farAbove = bodyHigh + 2 * kFarOut * halfWidth;  // may be inf
  const double farBelow = bodyLow - 2 * kFarOut * halfWidth;
  // Nothing (rims included) lies far out: nothing to cut.
  if (range.lowest >= farBelow && range.highest <= farAbove) return range;
  const double jump = kJumpShare * (range.highest / 2 - range.lowest / 2);

  const Lattice& lattice = surface.Grid();
  std::int64_t defined = 0, above = 0, below = 0;
  bool poleAbove = false, poleBelow = false;
  double keptHigh = -HUGE_VAL, keptLow = HUGE_VAL;
  // Whether the height at (i, j) sits at a pole.
  auto atPole = [&](std::int32_t i, std::int32_t j, double h) {
    const std::int32_t di[4] = {1, -1, 0, 0};
    const std::int32_t dj[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const std::int32_t a = i + di[k], b = j + dj[k];
      if (a < 0 || b < 0 || a >= lattice.PointsX() || b >= lattice.PointsY()) {
        continue;
      }
      if (!surface.Defined(a, b)) return true;
      if (std::fabs(h / 2 - surface.Height(a, b) / 2) > jump) return true;
    }
    return false;
  };
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) {
    for (std::int32_t i = 0; i < lattice.PointsX(); ++i) {
      if (!surface.Defined(i, j)) continue;
      const double h = surface.Height(i, j);
      ++defined;
      if (h > farAbove) {
        ++above;
        poleAbove = poleAbove || atPole(i, j, h);
      } else {
        keptHigh = std::max(keptHigh, h);
      }
      if (h < farBelow) {
        ++below;
        poleBelow = poleBelow || atPole(i, j, h);
      } else {
        keptLow = std::min(keptLow, h);
      }
    }
  }
  // A rim point lies next to a hole by its nature: one far out is a pole
  // the rim runs into (ln(x*y) at x = 0), not a height to frame.
  if (const RimTable* rims = surface.Rims()) {
    for (const RimPoint& rim : rims->Points()) {
      const double h = rim.position.z;
      if (h > farAbove) {
        poleAbove = true;
      } else {
        keptHigh = std::max(keptHigh, h);
      }
      if (h < farBelow) {
        poleBelow = true;
      } else {
        keptLow = std::min(keptLow, h);
      }
    }
  }
  const double few = kFewShare * static_cast<double>(defined);
  if (poleAbove && above <= few) {
    range.high = keptHigh;
    range.cutHigh = true;
  }
  if (poleBelow && below <= few) {
    range.low = keptLow;
    range.cutLow = true;
  }
  return range;
}

}  // namespace graph3d
