// Where the modern painter's shapes go: a frame buffer, or a vector file.
#pragma once

#include <cstdint>
#include <string>

#include "graph3d/raster/row_share.h"
#include "graph3d/types.h"

namespace graph3d {

class FrameBuffer;

// A line of text's extent: its advance across, the height of its digits up.
struct TextSize {
  double width = 0.0;
  double height = 0.0;
};

// Shapes in picture coordinates (pixel units, see PicturePoint), already
// cut to the picture.
class Canvas {
 public:
  virtual ~Canvas() = default;
  // A convex polygon, filled.
  virtual void FillPolygon(const PicturePoint* corners, int count,
                           RgbColor colour) = 0;
  // A triangle whose colour runs between its corners' colours, as far as
  // the canvas can shade; one that cannot fills it in the corners' mean.
  virtual void FillShadedTriangle(const PicturePoint* corners,
                                  const RgbColor* colours) {
    const auto mean = [&](auto part) {
      return static_cast<std::uint8_t>(
          (colours[0].*part + colours[1].*part + colours[2].*part + 1) / 3);
    };
    FillPolygon(corners, 3,
                {mean(&RgbColor::red), mean(&RgbColor::green),
                 mean(&RgbColor::blue)});
  }
  // How large (pixels across and down) a piece of a smoothly lit face may
  // be to be drawn with FillShadedTriangle: larger ones are cut first.
  virtual double LargestShadedPiece() const { return 6.0; }
  // A line of the canvas's edge width.
  virtual void StrokeLine(PicturePoint from, PicturePoint to,
                          RgbColor colour) = 0;
  // False when nothing filled within the bounding box of these points,
  // which lie in the picture, could leave a mark: the painter then skips
  // them, shading included.
  virtual bool MayShow(const PicturePoint* /*points*/, int /*count*/) const {
    return true;
  }
  // A line of text `size` pixels high (the font's em), centred on `centre`
  // across and on its digits' middle up, cut to the picture. A canvas
  // without fonts draws none and estimates the extent.
  virtual TextSize MeasureText(const std::string& text, double size) const {
    return {0.6 * size * static_cast<double>(text.size()), 0.73 * size};
  }
  virtual void DrawText(PicturePoint /*centre*/, const std::string& /*text*/,
                        double /*size*/, RgbColor /*colour*/) {}
};

// Draws into a frame buffer: polygons by their pixel centres, lines with
// DrawLine, `lineWidth` pixels wide.
class RasterCanvas : public Canvas {
 public:
  RasterCanvas(FrameBuffer& picture, int lineWidth = 1)
      : picture_(picture), lineWidth_(lineWidth) {}
  void FillPolygon(const PicturePoint* corners, int count,
                   RgbColor colour) override;
  void StrokeLine(PicturePoint from, PicturePoint to, RgbColor colour) override;
  // Whether a pixel centre lies within the points' bounding box.
  bool MayShow(const PicturePoint* points, int count) const override;

 private:
  FrameBuffer& picture_;
  int lineWidth_;
};

// A line of RasterCanvas's, `lineWidth` pixels wide, from and to points
// within the picture, in the rows `rows` owns.
void StrokeRasterLine(FrameBuffer& picture, PicturePoint from, PicturePoint to,
                      RgbColor colour, int lineWidth, const RowShare& rows = {});

}  // namespace graph3d
