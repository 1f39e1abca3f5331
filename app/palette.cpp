#include "app/palette.h"

#include <cstdint>

#include "app/palette_tables.h"

namespace persplot {
namespace {

// Gray starts at 20 % so that the lowest cells stay apart from the black of
// cells that the light does not reach.
graph3d::RgbColor Gray(int index) {
  const auto level = static_cast<std::uint8_t>(51 + (204 * index + 127) / 255);
  return {level, level, level};
}

}  // namespace

graph3d::RgbColor PaletteColour(Palette palette, double t) {
  int index = 0;
  if (t >= 1.0) {
    index = 255;
  } else if (t > 0.0) {
    index = static_cast<int>(t * 255.0 + 0.5);
  }
  switch (palette) {
    case Palette::kViridis:
      return kViridisTable[static_cast<std::size_t>(index)];
    case Palette::kCividis:
      return kCividisTable[static_cast<std::size_t>(index)];
    case Palette::kGray:
      break;
  }
  return Gray(index);
}

}  // namespace persplot
