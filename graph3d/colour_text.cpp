#include "graph3d/colour_text.h"

#include <cstdint>

namespace graph3d {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<RgbColor> ColourFromHex(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint8_t parts[3];
  for (int k = 0; k < 3; ++k) {
    const int high = HexDigit(text[1 + 2 * k]);
    const int low = HexDigit(text[2 + 2 * k]);
    if (high < 0 || low < 0) return std::nullopt;
    parts[k] = static_cast<std::uint8_t>(16 * high + low);
  }
  return RgbColor{parts[0], parts[1], parts[2]};
}

std::string HexOfColour(RgbColor colour) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (const int part : {int{colour.red}, int{colour.green}, int{colour.blue}}) {
    text += kDigits[part / 16];
    text += kDigits[part % 16];
  }
  return text;
}

}  // namespace graph3d
