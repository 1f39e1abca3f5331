// Reading the frame buffer back in tests: which pixels were drawn, and
// what bytes a pixel holds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <set>
#include <utility>

#include "graph3d/raster/frame_buffer.h"
#include "graph3d/types.h"

namespace graph3d::test {

// Pixel positions as (x, y); ordered, so that failures print sorted.
using PixelSet = std::set<std::pair<int, int>>;

// The three bytes of a pixel in buffer order: blue, green, red.
struct PixelBytes {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  friend bool operator==(const PixelBytes&, const PixelBytes&) = default;
};
void PrintTo(const PixelBytes& bytes, std::ostream* out);

PixelBytes BytesAt(const FrameBuffer& image, int x, int y);

// Pixels whose bytes are not all 255, i.e. touched since a fresh buffer.
PixelSet NonBackgroundPixels(const FrameBuffer& image);

// Pixels whose bytes differ from the colour (given red, green, blue).
PixelSet PixelsOtherThan(const FrameBuffer& image, RgbColor background);

// Pixels whose bytes are exactly the colour (given red, green, blue).
PixelSet PixelsOf(const FrameBuffer& image, RgbColor color);

// A horizontal run of pixels, for writing expected shapes row by row.
struct RowSpan {
  int y;
  int x_first;
  int x_last;
};
PixelSet Spans(std::initializer_list<RowSpan> spans);

// A fresh buffer: every byte 255.
FrameBuffer WhiteBuffer(int width = 500, int height = 500);

// True when the two buffers have the same size and the same pixels.
bool SamePixels(const FrameBuffer& a, const FrameBuffer& b);

}  // namespace graph3d::test
