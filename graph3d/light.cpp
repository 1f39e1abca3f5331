#include "graph3d/light.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "graph3d/geometry/camera.h"
#include "graph3d/point_math.h"

namespace graph3d {
namespace {

using point_math::Dot;

Point3 Times(Point3 a, double f) { return {a.x * f, a.y * f, a.z * f}; }

Point3 Plus(Point3 a, Point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// a of unit length; false (a untouched) when it has no direction.
bool Normalize(Point3& a) {
  const double length = std::sqrt(Dot(a, a));
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  a = Times(a, 1.0 / length);
  return true;
}

double Radians(double degrees) { return degrees * (std::numbers::pi / 180.0); }

// Truncated toward zero and kept within 0 ... 255 (NaN as 0).
std::uint8_t Component(double value) {
  if (!(value > 0.0)) return 0;
  if (value >= 255.0) return 255;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

LightSource LightSource::AtPoint(Point3 position) {
  return LightSource(position, false);
}

LightSource LightSource::FromDirection(Point3 towardLight) {
  Normalize(towardLight);
  return LightSource(towardLight, true);
}

LightSource LightSource::HeadLight(Point3 right, Point3 up, Point3 towardEye,
                                   double rightDegrees, double upDegrees) {
  const double across = Radians(rightDegrees);
  const double above = Radians(upDegrees);
  // Turned right about the up axis, then up toward it.
  const Point3 level = Plus(Times(towardEye, std::cos(across)),
                            Times(right, std::sin(across)));
  return FromDirection(
      Plus(Times(level, std::cos(above)), Times(up, std::sin(above))));
}

Point3 DirectionOfAngles(double alpha, double beta) {
  Point3 direction;
  SetupLight(direction, alpha, beta, 1.0);
  return direction;
}

RgbColor LightSide(const Lighting& lighting, Point3 normal, Point3 toEye,
                   Point3 toLight, RgbColor base) {
  const double ambient = LightShare(lighting.ambient);
  const double fromEye = LightShare(lighting.ambientFromEye);
  double facing = 0.0, diffuse = 0.0, highlight = 0.0;
  if (Normalize(normal)) {
    const bool eye = Normalize(toEye);
    if (eye) facing = std::fmax(Dot(normal, toEye), 0.0);
    if (Normalize(toLight)) {
      diffuse = std::fmax(Dot(normal, toLight), 0.0);
      if (diffuse > 0.0 && lighting.specular > 0.0 && eye) {
        Point3 halfway = Plus(toLight, toEye);
        const double along =
            Normalize(halfway) ? std::fmax(Dot(normal, halfway), 0.0) : 0.0;
        highlight = lighting.specular * std::pow(along, lighting.shininess);
      }
    }
  }
  const double factor = ambient * ((1.0 - fromEye) + fromEye * facing) +
                        (1.0 - ambient) * diffuse;
  const double white = 255.0 * highlight;
  return {Component(base.red * factor + white),
          Component(base.green * factor + white),
          Component(base.blue * factor + white)};
}

RgbColor ShadePoint(const Lighting& lighting, Point3 normal, Point3 toEye,
                    Point3 toLight, RgbColor front, RgbColor back) {
  if (Dot(normal, toEye) >= 0.0) {
    return LightSide(lighting, normal, toEye, toLight, front);
  }
  return LightSide(lighting, Times(normal, -1.0), toEye, toLight, back);
}

}  // namespace graph3d
