/*
 * Looks up colours and names of the height palettes. Two palettes come from constant tables and
 * gray is computed; a colour is found by turning a share of the height range into an index.
 */
#include "app/modern/palette.h"

#include <array>
#include <cstdint>

#include "app/modern/palette_tables.h"

namespace persplot {
namespace {

// Gray starts at 20 % so that the lowest cells stay apart from the black of
// cells that the light does not reach.
std::array<graph3d::RgbColor, 256> GrayTable() {
  std::array<graph3d::RgbColor, 256> table;
  for (int index = 0; index < 256; ++index) {
    // Adding 127 makes the whole-number division round to the nearest: index 0 gives 51, 128 gives
    // 51 + 102 = 153, and 255 gives 51 + 204 = 255.
    const auto level = static_cast<std::uint8_t>(51 + (204 * index + 127) / 255);
    table[static_cast<std::size_t>(index)] = {level, level, level};
  }
  return table;
}

}  // namespace

const graph3d::RgbColor* PaletteEntries(Palette palette) {
  switch (palette) {
    case Palette::kViridis:
      return kViridisTable.data();
    case Palette::kCividis:
      return kCividisTable.data();
    case Palette::kGray:
      break;
  }
  // Built on the first request and kept until the program ends, so the pointer stays valid; the
  // language makes this first use sound with several threads.
  static const std::array<graph3d::RgbColor, 256> gray = GrayTable();
  return gray.data();
}

const char* PaletteName(Palette palette) {
  switch (palette) {
    case Palette::kViridis:
      return "viridis";
    case Palette::kCividis:
      return "cividis";
    case Palette::kGray:
      break;
  }
  return "gray";
}

std::optional<Palette> PaletteNamed(std::string_view name) {
  for (const Palette palette :
       {Palette::kViridis, Palette::kCividis, Palette::kGray}) {
    // Compares with PaletteName's own texts, so the two functions cannot disagree. Case matters.
    if (name == PaletteName(palette)) return palette;
  }
  if (name == "grey") return Palette::kGray;
  return std::nullopt;
}

graph3d::RgbColor PaletteColour(Palette palette, double t) {
  return PaletteEntries(palette)[PaletteIndex(t)];
}

}  // namespace persplot
