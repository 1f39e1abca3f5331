// A canvas that draws onto a cairo context, whatever its surface (the PDF):
// polygons as filled paths, each line a stroke, each label text. Polygons
// painted one after another in alike colours (a step apart at most in
// each channel from the run's first) are filled as one path, in that
// first colour: cairo keeps every drawing operation of a page until the
// page ends, about a kilobyte each, so a lattice of 500 x 500 cells would
// otherwise take a quarter of a gigabyte.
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
  ~CairoCanvas() override;  // fills what is still waiting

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
  // Fills the polygons waiting in the path.
  void FillWaiting();

  cairo_t* cairo_;
  std::vector<graph3d::PicturePoint> covered_;  // reused for each polygon
  bool waiting_ = false;  // the path holds polygons of colour waitingColour_
  graph3d::RgbColor waitingColour_{};
};

}  // namespace persplot
