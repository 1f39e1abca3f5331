/*
 * Turns background names into colours and back, and paints frame buffers in one colour.
 * BackgroundNamed and BackgroundName are inverses by meaning rather than spelling, as a hex colour
 * that has a name comes back as that name. The overloads without a colour pass the classic one on
 * to those that do the work.
 */
#include "app/picture/background.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/out_of_memory.h"
#include "app/picture/colours.h"
#include "graph3d/colour_text.h"

namespace persplot {

Background Background::Classic() { return {kBackgroundColor, false}; }

std::optional<Background> BackgroundNamed(std::string_view text) {
  if (text == "white") return Background{};
  if (text == "classic") return Background::Classic();
  if (text == "none") return Background{{255, 255, 255}, true};
  const std::optional<graph3d::RgbColor> colour = graph3d::ColourFromHex(text);
  if (!colour) return std::nullopt;
  return Background{*colour, false};
}

std::string BackgroundName(const Background& background) {
  // Transparency is tested first, so the colour of a transparent background plays no part in its
  // name. "#ffffe6" is (255, 255, 230) and comes back as "classic".
  if (background.transparent) return "none";
  if (background == Background{}) return "white";
  if (background == Background::Classic()) return "classic";
  return graph3d::HexOfColour(background.colour);
}

void FillBackground(graph3d::FrameBuffer& picture) {
  FillBackground(picture, kBackgroundColor);
}

void FillBackground(graph3d::FrameBuffer& picture, graph3d::RgbColor colour) {
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    std::uint8_t* pixel = picture.ScanLine(y);
    for (std::int32_t x = 0; x < picture.Width(); ++x, pixel += 3) {
      // The frame buffer keeps its bytes in the order blue, green, red.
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
  // A side of zero or less becomes 1, so 0 x 5 gives a picture of 1 x 5.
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
