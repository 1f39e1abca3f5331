#include "app/picture/background.h"

#include <algorithm>
#include <cstdint>

#include "app/picture/colours.h"

namespace persplot {

void FillBackground(graph3d::FrameBuffer& picture) {
  const graph3d::RgbColor colour = kBackgroundColor;
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    std::uint8_t* pixel = picture.ScanLine(y);
    for (std::int32_t x = 0; x < picture.Width(); ++x, pixel += 3) {
      pixel[0] = colour.blue;
      pixel[1] = colour.green;
      pixel[2] = colour.red;
    }
  }
}

graph3d::FrameBuffer BackgroundPicture(PictureSize size) {
  graph3d::FrameBuffer picture;
  picture.Resize(std::max(size.width, 1), std::max(size.height, 1));
  FillBackground(picture);
  return picture;
}

}  // namespace persplot
