/*
 * Sizes the plot's picture and fills it with one colour, writing straight into its rows.
 */
#include "graph3d/draw3d_image.h"

#include "graph3d/draw3d.h"

namespace graph3d {

void SetupImage(TDraw3D& draw, std::int32_t width, std::int32_t height) {
  draw.Image.Resize(width, height);
}

void ClearImage(TDraw3D& draw, std::uint8_t red, std::uint8_t green,
                std::uint8_t blue) {
  FrameBuffer& image = draw.Image;
  const std::int32_t width = image.Width();
  for (std::int32_t y = 0; y < image.Height(); ++y) {
    // Fetched for each row, so rows need not adjoin in memory.
    std::uint8_t* pixel = image.ScanLine(y);
    for (std::int32_t x = 0; x < width; ++x, pixel += 3) {
      // Bytes go blue first: red 255, 0, 0 is stored as 0, 0, 255.
      pixel[0] = blue;
      pixel[1] = green;
      pixel[2] = red;
    }
  }
}

}  // namespace graph3d
