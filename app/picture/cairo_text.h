// Text in DejaVu Sans through cairo (which draws it with FreeType), for
// the numbers and names of the modern picture.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "graph3d/canvas.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/types.h"

namespace persplot {

inline constexpr const char* kLabelFont = "DejaVu Sans";

// Sets the font on a cairo context, `size` pixels to the em, with metrics
// that do not depend on the output (the same layout on screen and on
// paper).
void UseLabelFont(cairo_t* cairo, double size);

// The extent of a line of text in that font (see graph3d::TextSize).
graph3d::TextSize MeasureLabel(const std::string& text, double size);

// Where the text's baseline starts for it to be centred on `centre` as
// graph3d::Canvas::DrawText centres it.
graph3d::PicturePoint LabelOrigin(graph3d::PicturePoint centre,
                                  graph3d::TextSize size);

// A piece of a letter's outline: a move to points[0], a line to points[0],
// a cubic curve through points[0] and points[1] to points[2], or the
// close of the current figure.
struct OutlinePiece {
  enum class Kind { kMove, kLine, kCurve, kClose };
  Kind kind;
  graph3d::PicturePoint points[3];
};

// The outlines of the text's letters, centred on `centre` as DrawLabel
// draws them.
std::vector<OutlinePiece> LabelOutline(graph3d::PicturePoint centre,
                                       const std::string& text, double size);

// Draws the text, antialiased, into the frame buffer, centred on `centre`.
void DrawLabel(graph3d::FrameBuffer& picture, graph3d::PicturePoint centre,
               const std::string& text, double size, graph3d::RgbColor colour);

}  // namespace persplot
