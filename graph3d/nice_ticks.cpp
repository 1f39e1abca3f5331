#include "graph3d/nice_ticks.h"

#include <algorithm>
#include <cmath>

namespace graph3d {
namespace {

constexpr int kMostTicks = 8;
// A value this close to a multiple of the step, in steps, lies on it: the
// quotient of two decimals is rarely exact.
constexpr double kOnStep = 1e-9;

// m x 10^e for m in {1, 2, 5}, written so that a negative e divides by an
// exact power of ten.
double Scaled(double m, int e) {
  return e >= 0 ? m * std::pow(10.0, e) : m / std::pow(10.0, -e);
}

double Tick(double k, double m, int e) {
  return e >= 0 ? k * m * std::pow(10.0, e) : k * m / std::pow(10.0, -e);
}

// How many multiples of the step lie within the range, and the first.
double CountFrom(double low, double high, double step, double& first) {
  first = std::ceil(low / step - kOnStep);
  const double last = std::floor(high / step + kOnStep);
  return last - first + 1;
}

}  // namespace

Ticks NiceTicks(double low, double high) {
  return NiceTicks(low, high, kMostTicks);
}

Ticks NiceTicks(double low, double high, int mostTicks) {
  mostTicks = std::max(mostTicks, 1);
  Ticks ticks;
  if (!std::isfinite(low) || !std::isfinite(high) || high < low) return ticks;
  const double width = high - low;
  if (!std::isfinite(width)) return ticks;
  if (width == 0.0) {
    ticks.values.push_back(low);
    return ticks;
  }
  // From a step wider than the range down through 5, 2, 1 x 10^e, to the
  // last one that still leaves at most mostTicks.
  int e = static_cast<int>(std::ceil(std::log10(width)));
  const double mantissas[3] = {5.0, 2.0, 1.0};
  double bestM = 1.0;
  int bestE = e + 1;
  for (;; --e) {
    bool finer = true;
    for (const double m : mantissas) {
      double first;
      const double step = Scaled(m, e);
      if (!(step > 0.0) || CountFrom(low, high, step, first) > mostTicks) {
        finer = false;
        break;
      }
      bestM = m;
      bestE = e;
    }
    if (!finer) break;
  }
  double first;
  const double step = Scaled(bestM, bestE);
  const double count = CountFrom(low, high, step, first);
  ticks.step = step;
  for (int k = 0; k < count; ++k) {
    const double value = Tick(first + k, bestM, bestE);
    ticks.values.push_back(std::clamp(value, low, high));
  }
  return ticks;
}

}  // namespace graph3d
