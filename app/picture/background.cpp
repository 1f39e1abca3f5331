#include "app/picture/background.h"

#include <algorithm>
#include <cstdint>

#include "app/out_of_memory.h"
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
  const std::int32_t width = std::max(size.width, 1);
  const std::int32_t height = std::max(size.height, 1);
  try {
    picture.Resize(width, height);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory(PictureAllocation(width, height));
  }
  FillBackground(picture);
  return picture;
}

}  // namespace persplot
