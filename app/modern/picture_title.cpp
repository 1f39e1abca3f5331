#include "app/modern/picture_title.h"

#include <cmath>

namespace persplot {
namespace {

// In units of the title's font size.
constexpr double kTitleScale = 1.25;  // of the labels' size, as figures do
constexpr double kAbove = 0.5;
constexpr double kBelow = 0.7;  // room for descenders, and a gap
constexpr double kSide = 0.5;   // kept free at either side

// Whether byte k of UTF-8 text starts a character.
bool StartsCharacter(const std::string& text, std::size_t k) {
  return (static_cast<unsigned char>(text[k]) & 0xc0) != 0x80;
}

// `text` whole when it is at most `room` wide, else its longest start (cut
// between characters) with "…" that is; "…" alone at the least.
std::string CutToWidth(const std::string& text, double room, double size,
                       const graph3d::Canvas& measure) {
  if (measure.MeasureText(text, size).width <= room) return text;
  for (std::size_t end = text.size() - 1; end > 0; --end) {
    if (!StartsCharacter(text, end)) continue;
    const std::string cut = text.substr(0, end) + "…";
    if (measure.MeasureText(cut, size).width <= room) return cut;
  }
  return "…";
}

}  // namespace

std::optional<TitleLayout> LayOutTitle(const std::string& text, double width,
                                       double height, double labelSize,
                                       const graph3d::Canvas& measure) {
  if (text.empty()) return std::nullopt;
  TitleLayout title;
  title.fontSize = std::round(kTitleScale * labelSize);
  title.text = CutToWidth(text, width - 2 * kSide * title.fontSize,
                          title.fontSize, measure);
  const double letters = measure.MeasureText(title.text, title.fontSize).height;
  const double above = kAbove * title.fontSize;
  title.bottom = std::ceil(above + letters + kBelow * title.fontSize);
  if (title.bottom > height / 3) return std::nullopt;
  title.centre = {width / 2, above + letters / 2};
  return title;
}

void PaintTitle(const TitleLayout& title, graph3d::RgbColor colour,
                graph3d::Canvas& canvas) {
  canvas.DrawText(title.centre, title.text, title.fontSize, colour);
}

}  // namespace persplot
