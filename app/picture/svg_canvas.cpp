/*
 * Writes SVG as text appended to a string. AppendSvgStart opens the document and a group, the
 * canvas adds one element per polygon, line or label, and AppendSvgEnd closes both, so the calls
 * must come in that order. The canvas shares its string with the caller and hands it to drain_
 * whenever a finished element brings it to kChunk bytes, which keeps a large picture from piling
 * up in memory.
 */
#include "app/picture/svg_canvas.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "app/picture/cairo_text.h"
#include "app/picture/seam_cover.h"

namespace persplot {
namespace {

// What the canvas gathers before handing it on.
constexpr std::size_t kChunk = 1 << 16;

// Numbers beyond this are written in full rather than counted in
// hundredths (no point of a picture comes near it).
constexpr double kLargestCounted = 1e15;

void AppendColour(std::string& text, graph3d::RgbColor colour) {
  static constexpr char kDigits[] = "0123456789abcdef";
  text += '#';
  for (const std::uint8_t c : {colour.red, colour.green, colour.blue}) {
    // The high four bits come first, so 230 (14 * 16 + 6) is written as "e6".
    text += kDigits[c >> 4];
    text += kDigits[c & 15];
  }
}

bool Finite(graph3d::PicturePoint point) {
  return std::isfinite(point.u) && std::isfinite(point.v);
}

// `text` as an attribute's value in double quotes.
void AppendEscaped(std::string& out, const std::string& text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

}  // namespace

void AppendSvgNumber(std::string& text, double value) {
  char digits[32];
  // Negated so that NaN takes this branch too. Below the limit, a hundred times the value stays
  // under 1e17 and fits in 64 bits.
  if (!(std::fabs(value) < kLargestCounted)) {
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, written.ptr);
    return;
  }
  const auto hundredths = static_cast<std::int64_t>(std::llround(value * 100.0));
  // Catches small negative values as well: -0.004 rounds to 0 hundredths and is written "0", not
  // "-0".
  if (hundredths == 0) {
    text += '0';
    return;
  }
  if (hundredths < 0) text += '-';
  // The sign is already written, so the rest works on the magnitude; negating as unsigned cannot
  // overflow.
  const std::uint64_t magnitude =
      hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths)
                     : static_cast<std::uint64_t>(hundredths);
  const std::uint64_t whole = magnitude / 100;
  const auto fraction = static_cast<int>(magnitude % 100);
  const auto written = std::to_chars(digits, digits + sizeof digits, whole);
  text.append(digits, written.ptr);
  // Zeros at the end are dropped to keep the file short: 1205 hundredths become "12.05", 1250
  // become "12.5" and 1200 become "12".
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
}

void AppendSvgStart(std::string& text, int width, int height,
                    const Background& background, double lineWidth) {
  const std::string w = std::to_string(width), h = std::to_string(height);
  text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The viewBox repeats the size in pixels, so that one unit of the coordinates is one pixel of
  // the picture.
  text += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
          "px\" height=\"" + h + "px\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  if (!background.transparent) {
    text += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"";
    AppendColour(text, background.colour);
    text += "\"/>\n";
  }
  // Lines inherit their width and caps from this group, which saves repeating them in each
  // element.
  text += "<g stroke-width=\"";
  AppendSvgNumber(text, lineWidth);
  text += "\" stroke-linecap=\"butt\">\n";
}

void AppendSvgEnd(std::string& text) { text += "</g>\n</svg>\n"; }

// Keeps a reference to `text`, which must outlive the canvas.
SvgCanvas::SvgCanvas(std::string& text,
                     std::function<void(std::string&)> drain)
    : text_(text), drain_(std::move(drain)) {}

void SvgCanvas::AppendPoint(graph3d::PicturePoint point, char separator) {
  AppendSvgNumber(text_, point.u);
  text_ += separator;
  AppendSvgNumber(text_, point.v);
}

void SvgCanvas::ElementDone() {
  text_ += "/>\n";
  // Tested between elements, so drain_ never receives half of one. If drain_ leaves the text in
  // place, it is called again after the next element. A rest shorter than kChunk stays in text_
  // for the caller to write.
  if (text_.size() >= kChunk) drain_(text_);
}

void SvgCanvas::FillPolygon(const graph3d::PicturePoint* corners, int count,
                            graph3d::RgbColor colour) {
  CoverSeams(corners, count, covered_);
  if (covered_.empty()) return;
  // All corners are checked before anything is appended, since giving up later would leave a
  // broken element in the text.
  for (const graph3d::PicturePoint& corner : covered_) {
    if (!Finite(corner)) return;  // nothing a reader could draw
  }
  text_ += "<polygon fill=\"";
  AppendColour(text_, colour);
  text_ += "\" points=\"";
  for (std::size_t k = 0; k < covered_.size(); ++k) {
    if (k > 0) text_ += ' ';
    AppendPoint(covered_[k], ',');
  }
  text_ += '"';
  ElementDone();
}

void SvgCanvas::StrokeLine(graph3d::PicturePoint from, graph3d::PicturePoint to,
                           graph3d::RgbColor colour) {
  if (!Finite(from) || !Finite(to)) return;
  text_ += "<line stroke=\"";
  AppendColour(text_, colour);
  text_ += "\" x1=\"";
  AppendSvgNumber(text_, from.u);
  text_ += "\" y1=\"";
  AppendSvgNumber(text_, from.v);
  text_ += "\" x2=\"";
  AppendSvgNumber(text_, to.u);
  text_ += "\" y2=\"";
  AppendSvgNumber(text_, to.v);
  text_ += '"';
  ElementDone();
}

void SvgCanvas::DrawText(graph3d::PicturePoint centre, const std::string& text,
                         double size, graph3d::RgbColor colour) {
  // Outlines make the picture independent of the fonts a reader has installed.
  const std::vector<OutlinePiece> outline = LabelOutline(centre, text, size);
  if (outline.empty()) return;
  // The letters are outlines; the text stays readable to a screen reader
  // and to a search.
  text_ += "<path aria-label=\"";
  AppendEscaped(text_, text);
  text_ += "\" fill=\"";
  AppendColour(text_, colour);
  text_ += "\" d=\"";
  for (const OutlinePiece& piece : outline) {
    switch (piece.kind) {
      case OutlinePiece::Kind::kMove:
        // Capital letters take absolute coordinates. A command letter also separates the numbers
        // around it, so pieces follow each other without spaces, as in "M1 2L3 4Z"; the points
        // within a curve need them.
        text_ += 'M';
        AppendPoint(piece.points[0], ' ');
        break;
      case OutlinePiece::Kind::kLine:
        text_ += 'L';
        AppendPoint(piece.points[0], ' ');
        break;
      case OutlinePiece::Kind::kCurve:
        text_ += 'C';
        AppendPoint(piece.points[0], ' ');
        text_ += ' ';
        AppendPoint(piece.points[1], ' ');
        text_ += ' ';
        AppendPoint(piece.points[2], ' ');
        break;
      case OutlinePiece::Kind::kClose:
        text_ += 'Z';
        break;
    }
  }
  text_ += '"';
  ElementDone();
}

}  // namespace persplot
