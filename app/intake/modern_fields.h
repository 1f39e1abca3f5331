// Reading the control panel's fields for the modern picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/intake/edit_fields.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot {

// The largest number of segments along either axis of the modern lattice.
inline constexpr std::int32_t kMaxModernSegments = 4000;

// Where the modern picture looks from and how it is lit.
struct ModernCamera {
  double alpha = 0.0;  // degrees, any value
  double beta = 0.0;   // degrees, -90 ... 90
  double distance = 0.0;  // > 0
  double lightAlpha = 0.0;
  double lightBeta = 0.0;
};

// Everything the fields say about a modern picture.
struct ModernScene {
  std::string formula;
  graph3d::Lattice lattice;
  graph3d::PictureWindow window;
  ModernCamera camera;
};

// A field that cannot make a picture, and why ("must be ...").
struct FieldProblem {
  std::string EditFields::*field = nullptr;
  std::string message;
};

// The texts a modern surface depends on (the formula, the domain and the
// segments), joined: two field sets with the same key make the same
// surface, so one kept for the first serves the second.
std::string SurfaceKey(const EditFields& fields);

// Reads the fields as the control panel reads them (the same texts give the
// same numbers as in the classic picture) and checks that they can make a
// picture: segments a whole number from 1 to kMaxModernSegments, a domain
// and a window of nonzero width and height, a distance above 0, a vertical
// angle from -90 to 90, and no value beyond the range the panel reads.
// Writes `scene` or `problem`; never raises a fault.
bool ReadModernFields(const EditFields& fields, ModernScene& scene,
                      FieldProblem& problem);

}  // namespace persplot
