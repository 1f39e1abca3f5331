#include "graph3d/raster/matte.h"

#include <algorithm>
#include <cstdint>

namespace graph3d {
namespace {

// (value + half) / divisor, the quotient rounded to the nearest.
std::uint32_t RoundedQuotient(std::uint32_t value, std::uint32_t divisor) {
  return (value + divisor / 2) / divisor;
}

}  // namespace

MattedPicture MatteOf(const FrameBuffer& overBlack,
                      const FrameBuffer& overWhite) {
  MattedPicture matted;
  const std::int32_t width = overBlack.Width();
  const std::int32_t height = overBlack.Height();
  matted.colour.Resize(width, height);
  matted.alpha = AlphaPlane(width, height, 0);
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* black = overBlack.ScanLine(y);
    const std::uint8_t* white = overWhite.ScanLine(y);
    std::uint8_t* colour = matted.colour.ScanLine(y);
    std::uint8_t* alpha = matted.alpha.Row(y);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::int32_t p = 3 * x;
      // What the background shows through, 0 ... 255 in each channel; a
      // pixel drawn alike on both (opaque) shows 0.
      std::uint32_t through = 0;
      for (int c = 0; c < 3; ++c) {
        through += static_cast<std::uint32_t>(
            std::max(white[p + c] - black[p + c], 0));
      }
      const std::uint32_t a = 255 - RoundedQuotient(through, 3);
      alpha[x] = static_cast<std::uint8_t>(a);
      for (int c = 0; c < 3; ++c) {
        if (a == 0) {
          colour[p + c] = 0;
          continue;
        }
        // The premultiplied colour is black's value, and white's less what
        // shows through: their mean splits any disagreement, doubled here
        // to stay in whole numbers.
        const std::uint32_t twice = static_cast<std::uint32_t>(
            std::max(black[p + c] + white[p + c] - 255 + static_cast<int>(a),
                     0));
        colour[p + c] = static_cast<std::uint8_t>(
            std::min<std::uint32_t>(RoundedQuotient(twice * 255, 2 * a), 255));
      }
    }
  }
  return matted;
}

FrameBuffer ComposeOver(const MattedPicture& picture, RgbColor page) {
  FrameBuffer composed;
  const std::int32_t width = picture.colour.Width();
  const std::int32_t height = picture.colour.Height();
  composed.Resize(width, height);
  const std::uint32_t pageBytes[3] = {page.blue, page.green, page.red};
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* colour = picture.colour.ScanLine(y);
    const std::uint8_t* alpha = picture.alpha.Row(y);
    std::uint8_t* out = composed.ScanLine(y);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t a = alpha[x];
      for (int c = 0; c < 3; ++c) {
        out[3 * x + c] = static_cast<std::uint8_t>(RoundedQuotient(
            colour[3 * x + c] * a + pageBytes[c] * (255 - a), 255));
      }
    }
  }
  return composed;
}

}  // namespace graph3d
