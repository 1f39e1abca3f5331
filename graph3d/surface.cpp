#include "graph3d/surface.h"


namespace graph3d {

Surface::Surface(const Lattice& lattice)
    : lattice_(lattice),
      xs_(lattice.PointsX()),
      ys_(lattice.PointsY()),
      heights_(lattice.PointCount(), std::numeric_limits<double>::quiet_NaN()) {
  for (std::int32_t i = 0; i < lattice.PointsX(); ++i) xs_[i] = lattice.X(i);
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) ys_[j] = lattice.Y(j);
}

double Surface::LowestHeight() const {
  double lowest = std::numeric_limits<double>::quiet_NaN();
  for (const double h : heights_) {
    if (!std::isnan(h) && (std::isnan(lowest) || h < lowest)) lowest = h;
  }
  return lowest;
}

double Surface::HighestHeight() const {
  double highest = std::numeric_limits<double>::quiet_NaN();
  for (const double h : heights_) {
    if (!std::isnan(h) && (std::isnan(highest) || h > highest)) highest = h;
  }
  return highest;
}

}  // namespace graph3d
