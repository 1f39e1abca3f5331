// The cairo canvas fills polygons of alike colours as one path, to keep a
// PDF of a fine lattice small in memory; the colours drawn must stay
// within a step of the ones asked for, however long the run.
#include "app/picture/cairo_canvas.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace persplot {
namespace {

// Upright strips 4 pixels wide side by side, strip k in colours[k], drawn
// on an opaque image; the red of each strip's middle pixel.
std::vector<int> StripReds(const std::vector<graph3d::RgbColor>& colours) {
  const int width = 4 * static_cast<int>(colours.size());
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, 8);
  cairo_t* cairo = cairo_create(image);
  {
    CairoCanvas canvas(cairo, 1.0);
    for (std::size_t k = 0; k < colours.size(); ++k) {
      const double left = 4.0 * static_cast<double>(k);
      const graph3d::PicturePoint strip[4] = {
          {left, 0.0}, {left + 4.0, 0.0}, {left + 4.0, 8.0}, {left, 8.0}};
      canvas.FillPolygon(strip, 4, colours[k]);
    }
  }  // the canvas fills what waits when it ends
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  std::vector<int> reds;
  for (std::size_t k = 0; k < colours.size(); ++k) {
    std::uint32_t pixel;
    const unsigned char* at = data + 4 * stride + (4 * k + 2) * 4;
    std::memcpy(&pixel, at, sizeof pixel);
    reds.push_back(static_cast<int>((pixel >> 16) & 0xFF));
  }
  cairo_destroy(cairo);
  cairo_surface_destroy(image);
  return reds;
}

TEST(CairoCanvasTest, RunsOfAlikeColoursKeepEveryStripWithinAStep) {
  const struct {
    const char* name;
    std::vector<int> reds;
  } cases[] = {
      // A slow gradient: a run that took each strip's colour in turn
      // would end 40 steps off.
      {"rising by one", [] {
         std::vector<int> reds;
         for (int r = 100; r < 140; ++r) reds.push_back(r);
         return reds;
       }()},
      {"falling by one", {200, 199, 198, 197, 196, 195, 194, 193}},
      {"two apart", {10, 12, 14, 12, 10}},
      {"back and forth", {50, 51, 50, 51, 52, 51, 50}},
      {"alike then far", {0, 1, 0, 255, 254, 255}},
  };
  for (const auto& c : cases) {
    std::vector<graph3d::RgbColor> colours;
    for (const int red : c.reds) {
      colours.push_back({static_cast<std::uint8_t>(red), 30, 40});
    }
    const std::vector<int> drawn = StripReds(colours);
    for (std::size_t k = 0; k < c.reds.size(); ++k) {
      EXPECT_LE(std::abs(drawn[k] - c.reds[k]), 1)
          << c.name << ", strip " << k << ": drawn " << drawn[k];
    }
  }
}

}  // namespace
}  // namespace persplot
