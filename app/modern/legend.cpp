/*
 * Draws a white, framed box with one row per entry: a swatch of the entry's colours and its name.
 * PaintLegend first shortens and measures the names, since the widest sets the box's width, then
 * cuts the box to the area. Only then does it paint: paper, rows from the top down, frame last.
 * Nothing is kept between calls.
 */
#include "app/modern/legend.h"

#include <algorithm>

#include <cmath>

namespace persplot {
namespace {

constexpr graph3d::RgbColor kLegendPaper{255, 255, 255};

// Cut after kLegendNameLength characters, not inside one (UTF-8).
std::string Shortened(const std::string& name) {
  std::size_t characters = 0;
  for (std::size_t k = 0; k < name.size(); ++k) {
    // Bytes of the form 10xxxxxx continue a character, so only a character's first byte is
    // counted.
    if ((static_cast<unsigned char>(name[k]) & 0xc0) == 0x80) continue;
    // At the 41st character k is its first byte, so the cut keeps 40 whole characters and the
    // ellipsis makes 41.
    if (++characters > kLegendNameLength) return name.substr(0, k) + "…";
  }
  return name;
}

void FillRect(graph3d::Canvas& canvas, double left, double top, double right,
              double bottom, graph3d::RgbColor colour) {
  const graph3d::PicturePoint corners[4] = {
      {left, top}, {right, top}, {right, bottom}, {left, bottom}};
  canvas.FillPolygon(corners, 4, colour);
}

// Along the outermost pixels' centres of a rect on whole pixels, where a
// line a pixel wide covers whole pixels in a raster and in a vector file.
void FrameRect(graph3d::Canvas& canvas, double left, double top, double right,
               double bottom, graph3d::RgbColor colour) {
  // A rect from 10 to 20 is stroked from 10.5 to 19.5 and so covers pixels 10 to 19.
  left += 0.5;
  top += 0.5;
  right -= 0.5;
  bottom -= 0.5;
  const graph3d::PicturePoint corners[5] = {
      {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  for (int k = 0; k < 4; ++k) canvas.StrokeLine(corners[k], corners[k + 1], colour);
}

}  // namespace

void PaintLegend(const std::vector<LegendEntry>& entries,
                 const graph3d::PictureRect& area,
                 const graph3d::AxesStyle& style, graph3d::Canvas& canvas) {
  if (entries.size() < 2) return;
  const double size = style.fontSize;
  const double gap = std::round(0.5 * size);
  const double row = std::round(1.5 * size);
  const double swatch = std::round(size);
  std::vector<std::string> names;
  double widest = 0.0;
  for (const LegendEntry& entry : entries) {
    names.push_back(Shortened(entry.name));
    widest = std::max(widest, canvas.MeasureText(names.back(), size).width);
  }
  const double left = std::floor(area.left) + gap;
  const double top = std::floor(area.top) + gap;
  const double right =
      std::min(left + gap + swatch + gap + std::ceil(widest) + gap,
               std::floor(area.right) - 1);
  // At font size 12 the gap is 6, the row 18 and the swatch 12. Two entries make a box 42 high,
  // with swatches at 6 to 18 and 24 to 36 below its top.
  const double bottom = std::min(top + row * static_cast<double>(entries.size()) + gap,
                                 std::floor(area.bottom) - 1);
  // An area too small for a box leaves the canvas untouched.
  if (!(right > left && bottom > top)) return;
  FillRect(canvas, left, top, right, bottom, kLegendPaper);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const double middle = top + gap + row * static_cast<double>(k) + row / 2 -
                          gap / 2;
    // When the area has cut the box short, the entries from the first swatch that does not fit
    // onwards are left out.
    if (middle + swatch / 2 > bottom) break;
    const double swatchLeft = left + gap;
    const double swatchTop = std::round(middle - swatch / 2);
    const std::vector<graph3d::RgbColor>& colours = entries[k].colours;
    const double bands = static_cast<double>(colours.size());
    for (std::size_t b = 0; b < colours.size(); ++b) {
      // On whole pixels, the first band at the bottom.
      const double low =
          swatchTop + swatch - std::round(swatch * static_cast<double>(b) / bands);
      // Rounded just as the next band's low edge is, so neighbours meet without a gap: five bands
      // in 12 pixels are 2, 3, 2, 3 and 2 high.
      const double high = swatchTop + swatch -
                          std::round(swatch * static_cast<double>(b + 1) / bands);
      // With more colours than pixels some bands round to no height.
      if (high < low) {
        FillRect(canvas, swatchLeft, high, swatchLeft + swatch, low,
                 colours[b]);
      }
    }
    FrameRect(canvas, swatchLeft, swatchTop, swatchLeft + swatch,
              swatchTop + swatch, style.line);
    const graph3d::TextSize extent = canvas.MeasureText(names[k], size);
    // DrawText takes the text's centre; adding half of each name's own width lines up their left
    // edges.
    canvas.DrawText({swatchLeft + swatch + gap + extent.width / 2, middle},
                    names[k], size, style.text);
  }
  FrameRect(canvas, left, top, right, bottom, style.line);
}

}  // namespace persplot
