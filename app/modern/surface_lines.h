// Lines the modern picture draws on its surface besides the cells' edges:
// contour lines, and a sparse mesh along lattice lines.
#pragma once

#include <vector>

namespace persplot {

struct SurfaceLines {
  // Contour lines at `contourCount` round numbers over the heights the
  // colours span, or at `contourLevels` when they are given.
  int contourCount = 0;
  std::vector<double> contourLevels;
  // The contour lines projected on the box's floor as well.
  bool contourBase = false;
  // Mesh lines each way, evenly spread along lattice lines; 0 for none.
  int mesh = 0;

  bool Contours() const { return contourCount > 0 || !contourLevels.empty(); }
  bool operator==(const SurfaceLines&) const = default;
};

}  // namespace persplot
