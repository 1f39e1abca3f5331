// A canvas that writes SVG text: each polygon a <polygon>, each line a
// <line>, each label the outlines of its letters (laid out by cairo
// through FreeType, so that the file looks the same without the font) as
// a <path>. Coordinates are the picture's pixels, to a hundredth.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/picture/background.h"
#include "app/picture/file_canvas.h"
#include "graph3d/types.h"

namespace persplot {

// Appends `value` rounded to a hundredth in the shortest form SVG reads:
// "12.5", "-0.25", "3", "0".
void AppendSvgNumber(std::string& text, double value);

// The document's start, `width` x `height` pixels filled with
// `background` (left clear when it is transparent), and lines `lineWidth`
// wide from there on; and its end.
void AppendSvgStart(std::string& text, int width, int height,
                    const Background& background, double lineWidth);
void AppendSvgEnd(std::string& text);

class SvgCanvas : public FileCanvas {
 public:
  // Appends to `text`, and hands it to `drain` (which takes what it holds)
  // whenever it has grown past a chunk.
  SvgCanvas(std::string& text, std::function<void(std::string&)> drain);

  void FillPolygon(const graph3d::PicturePoint* corners, int count,
                   graph3d::RgbColor colour) override;
  void StrokeLine(graph3d::PicturePoint from, graph3d::PicturePoint to,
                  graph3d::RgbColor colour) override;
  void DrawText(graph3d::PicturePoint centre, const std::string& text,
                double size, graph3d::RgbColor colour) override;

 private:
  void AppendPoint(graph3d::PicturePoint point, char separator);
  void ElementDone();

  std::string& text_;
  std::function<void(std::string&)> drain_;
  std::vector<graph3d::PicturePoint> covered_;  // reused for each polygon
};

}  // namespace persplot
