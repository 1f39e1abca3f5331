#include "app/modern/colour_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "graph3d/clip.h"
#include "graph3d/nice_ticks.h"
#include "graph3d/tick_labels.h"

namespace persplot {
namespace {

// Lengths in units of the font size.
constexpr double kBarWidth = 1.0;
constexpr double kRightMargin = 0.8;
constexpr double kTickLength = 0.4;
constexpr double kGap = 0.3;
constexpr double kZoneGap = 1.0;  // between the bar's zone and the rest
// The bar's share of the picture's height, centred.
constexpr double kBarHeight = 0.6;
constexpr int kMostBands = 256;  // one per palette entry

}  // namespace

ColourBarLayout LayOutColourBar(double width, double height, double low,
                                double high, double fontSize,
                                const graph3d::Canvas& canvas,
                                const std::string& name, double areaTop) {
  ColourBarLayout layout;
  layout.lowHeight = low;
  layout.highHeight = high;
  const graph3d::Ticks ticks = graph3d::NiceTicks(low, high);
  const graph3d::TickLabels labels = graph3d::LabelTicks(ticks);
  const std::vector<std::string>& texts = labels.texts;
  double widest = 0.0;
  std::vector<graph3d::TextSize> sizes;
  for (const std::string& text : texts) {
    sizes.push_back(canvas.MeasureText(text, fontSize));
    widest = std::max(widest, sizes.back().width);
  }
  const double tick = kTickLength * fontSize;
  const double gap = kGap * fontSize;
  const double right =
      std::round(width - kRightMargin * fontSize - widest - gap - tick);
  const double left = right - std::max(1.0, std::round(kBarWidth * fontSize));
  // Whole pixels from the area's top, which is 0 or a whole pixel.
  const double area = height - areaTop;
  const double top = areaTop + std::round(area * (1 - kBarHeight) / 2);
  const double bottom =
      std::max(top + 1, areaTop + std::round(area * (1 + kBarHeight) / 2));
  layout.bar = {left, top, right, bottom};
  layout.zoneLeft = left - kZoneGap * fontSize;

  // On a short bar a number that would touch the one below it is left
  // out, its tick kept.
  double lastTop = HUGE_VAL;
  for (std::size_t k = 0; k < ticks.values.size(); ++k) {
    const double t =
        high > low ? (ticks.values[k] - low) / (high - low) : 0.5;
    const double v = bottom - t * (bottom - top);
    layout.ticks.push_back({{right, v}, {right + tick, v}});
    const double half = sizes[k].height / 2;
    if (v + half > lastTop) continue;
    lastTop = v - half;
    layout.labels.push_back({{right + tick + gap + sizes[k].width / 2, v},
                             texts[k],
                             sizes[k],
                             {right, v}});
  }
  // A name wider than the bar (one with a power of ten) goes above the top
  // number's line too, so that it never reads as part of a number; inside
  // the picture however long.
  const std::string title = graph3d::AxisTitle(name, "z", labels);
  if (title.empty()) return layout;
  const graph3d::TextSize nameSize = canvas.MeasureText(title, fontSize);
  const double topNumber = sizes.empty() ? 0.0 : sizes.back().height / 2;
  const double lift =
      nameSize.width > right - left ? std::max(gap, topNumber + gap) : gap;
  const graph3d::PicturePoint above{(left + right) / 2, top};
  const double u = std::min(above.u, width - nameSize.width / 2);
  layout.labels.push_back(
      {{u, top - lift - nameSize.height / 2}, title, nameSize, above});
  return layout;
}

void PaintColourBar(const ColourBarLayout& layout, Palette palette,
                    const graph3d::AxesStyle& style, double width,
                    double height, graph3d::Canvas& canvas) {
  const graph3d::PictureRect& bar = layout.bar;
  const double left = std::clamp(bar.left, 0.0, width);
  const double right = std::clamp(bar.right, 0.0, width);
  const double span = bar.bottom - bar.top;
  const int bands = static_cast<int>(std::min<double>(kMostBands, span));
  if (left < right) {
    for (int k = 0; k < bands; ++k) {
      const double low = std::clamp(bar.bottom - span * k / bands, 0.0, height);
      const double high =
          std::clamp(bar.bottom - span * (k + 1) / bands, 0.0, height);
      if (!(high < low)) continue;
      const graph3d::PicturePoint corners[4] = {
          {left, high}, {right, high}, {right, low}, {left, low}};
      canvas.FillPolygon(corners, 4,
                         PaletteColour(palette, (k + 0.5) / bands));
    }
  }
  const graph3d::PicturePoint frame[5] = {{bar.left, bar.top},
                                          {bar.right, bar.top},
                                          {bar.right, bar.bottom},
                                          {bar.left, bar.bottom},
                                          {bar.left, bar.top}};
  for (int k = 0; k < 4; ++k) {
    graph3d::PicturePoint a = frame[k], b = frame[k + 1];
    if (graph3d::ClipToPicture(a, b, width, height)) {
      canvas.StrokeLine(a, b, style.line);
    }
  }
  for (graph3d::AxesTick tick : layout.ticks) {
    if (graph3d::ClipToPicture(tick.from, tick.to, width, height)) {
      canvas.StrokeLine(tick.from, tick.to, style.line);
    }
  }
  for (const graph3d::AxesLabel& label : layout.labels) {
    canvas.DrawText(label.centre, label.text, style.fontSize, style.text);
  }
}

}  // namespace persplot
