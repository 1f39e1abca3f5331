// Surfaces and cameras for the tests of the modern picture.
#pragma once

#include <string>

#include "app/intake/modern_fields.h"
#include "graph3d/surface.h"

namespace persplot::testing {

// The formula (which must compile) evaluated on the lattice; by default the
// initial domain, -2 ... 2 both ways, in 30 segments.
graph3d::Surface SurfaceOf(const std::string& formula,
                           const graph3d::Lattice& lattice = {-2, 2, -2, 2, 30,
                                                              30});

// The eye at these angles and distance, the light where the panel's initial
// texts put it.
ModernCamera Camera(double alpha, double beta, double distance = 7);

}  // namespace persplot::testing
