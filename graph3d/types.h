// Small value types shared by every part of the core.
#pragma once

#include <cstdint>

namespace graph3d {

// A point or vector of world space.
struct Point3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  // The same point to the bit but for the sign of 0 (NaN is never the same).
  bool operator==(const Point3&) const = default;
};

// A colour as the drawing operations take it; the frame buffer stores it
// as blue, green, red.
struct RgbColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// A pixel position: column x from the left, row y from the top.
struct PixelPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A position in a picture in pixel units: u from the left edge of column 0,
// v from the top edge of row 0, so that pixel (x, y) has its centre at
// (x + 0.5, y + 0.5).
struct PicturePoint {
  double u = 0.0;
  double v = 0.0;
};

// A rectangle of the picture in pixel units.
struct PictureRect {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

}  // namespace graph3d
