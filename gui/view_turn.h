// Turning the view with the mouse: how a drag moves the eye (or the light)
// and how the wheel moves the eye nearer or farther.
#pragma once

#include "app/renderer.h"

namespace persplot::gui {

inline constexpr double kDegreesPerPixel = 0.5;
inline constexpr double kDistanceFactorPerNotch = 1.1;

struct TurnAngles {
  double alpha = 0.0;  // horizontal, degrees
  double beta = 0.0;   // vertical, degrees
};

// The angles after dragging `dx` pixels to the right and `dy` down from
// `start`: the surface follows the mouse, so the eye goes the other way
// round horizontally and up when the mouse goes down. The classic picture
// keeps alpha in (0, 360] and beta in (0, 90], where its camera never
// divides by zero; the modern one keeps alpha in [0, 360) and beta in
// [-90, 90].
TurnAngles TurnEye(TurnAngles start, double dx, double dy, Renderer renderer);

// The light turns freely: alpha in [0, 360), beta in [-90, 90].
TurnAngles TurnLight(TurnAngles start, double dx, double dy);

// The distance after `notches` turns of the wheel away from the user
// (negative: toward): each brings the eye 1.1 times nearer.
double ZoomDistance(double distance, double notches);

}  // namespace persplot::gui
