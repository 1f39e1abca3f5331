#include "gui/view_turn.h"

#include <algorithm>
#include <cmath>

namespace persplot::gui {
namespace {

// The smallest classic vertical angle a drag reaches: at 0 the picture
// plane meets the z axis nowhere.
constexpr double kLowestClassicBeta = kDegreesPerPixel;

// `degrees` in [0, 360).
double Wrap(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  return wrapped >= 360.0 ? 0.0 : wrapped;
}

}  // namespace

TurnAngles TurnEye(TurnAngles start, double dx, double dy, Renderer renderer) {
  double alpha = Wrap(start.alpha - dx * kDegreesPerPixel);
  double beta = start.beta + dy * kDegreesPerPixel;
  if (renderer == Renderer::kClassic) {
    // At alpha 0 the picture plane meets the y axis nowhere.
    if (alpha == 0.0) alpha = 360.0;
    beta = std::clamp(beta, kLowestClassicBeta, 90.0);
  } else {
    beta = std::clamp(beta, -90.0, 90.0);
  }
  return {alpha, beta};
}

TurnAngles TurnLight(TurnAngles start, double dx, double dy) {
  return {Wrap(start.alpha - dx * kDegreesPerPixel),
          std::clamp(start.beta + dy * kDegreesPerPixel, -90.0, 90.0)};
}

double ZoomDistance(double distance, double notches) {
  return distance / std::pow(kDistanceFactorPerNotch, notches);
}

}  // namespace persplot::gui
