// A canvas that draws onto a cairo context, whatever its surface (the PDF):
// each polygon a filled path, each line a stroke, each label text.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "app/picture/file_canvas.h"

namespace persplot {

class CairoCanvas : public FileCanvas {
 public:
  // Draws on `cairo`, whose user space is the picture's pixels, with lines
  // `lineWidth` wide.
  CairoCanvas(cairo_t* cairo, double lineWidth);

  void FillPolygon(const graph3d::PicturePoint* corners, int count,
                   graph3d::RgbColor colour) override;
  // A PDF shades triangles itself, between their corners' colours: a
  // larger piece is as good, and a shading costs the file far more than
  // a polygon.
  double LargestShadedPiece() const override { return 40.0; }
  // Through a mesh pattern: the file shades it itself.
  void FillShadedTriangle(const graph3d::PicturePoint* corners,
                          const graph3d::RgbColor* colours) override;
  void StrokeLine(graph3d::PicturePoint from, graph3d::PicturePoint to,
                  graph3d::RgbColor colour) override;
  void DrawText(graph3d::PicturePoint centre, const std::string& text,
                double size, graph3d::RgbColor colour) override;

 private:
  void SetColour(graph3d::RgbColor colour);

  cairo_t* cairo_;
  std::vector<graph3d::PicturePoint> covered_;  // reused for each polygon
};

}  // namespace persplot
