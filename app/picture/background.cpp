#include "app/picture/background.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/out_of_memory.h"
#include "app/picture/colours.h"

namespace persplot {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Background Background::Classic() { return {kBackgroundColor, false}; }

std::optional<Background> BackgroundNamed(std::string_view text) {
  if (text == "white") return Background{};
  if (text == "classic") return Background::Classic();
  if (text == "none") return Background{{255, 255, 255}, true};
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint8_t parts[3];
  for (int k = 0; k < 3; ++k) {
    const int high = HexDigit(text[1 + 2 * k]);
    const int low = HexDigit(text[2 + 2 * k]);
    if (high < 0 || low < 0) return std::nullopt;
    parts[k] = static_cast<std::uint8_t>(16 * high + low);
  }
  return Background{{parts[0], parts[1], parts[2]}, false};
}

std::string BackgroundName(const Background& background) {
  if (background.transparent) return "none";
  if (background == Background{}) return "white";
  if (background == Background::Classic()) return "classic";
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", background.colour.red,
                background.colour.green, background.colour.blue);
  return text;
}

void FillBackground(graph3d::FrameBuffer& picture) {
  FillBackground(picture, kBackgroundColor);
}

void FillBackground(graph3d::FrameBuffer& picture, graph3d::RgbColor colour) {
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
  return BackgroundPicture(size, kBackgroundColor);
}

graph3d::FrameBuffer BackgroundPicture(PictureSize size,
                                       graph3d::RgbColor colour) {
  graph3d::FrameBuffer picture;
  const std::int32_t width = std::max(size.width, 1);
  const std::int32_t height = std::max(size.height, 1);
  try {
    picture.Resize(width, height);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory(PictureAllocation(width, height));
  }
  FillBackground(picture, colour);
  return picture;
}

}  // namespace persplot
