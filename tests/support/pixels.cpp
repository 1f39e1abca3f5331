#include "tests/support/pixels.h"

#include <cstring>
#include <ostream>

namespace graph3d::test {

namespace {

template <typename Keep>
PixelSet Collect(const FrameBuffer& image, Keep keep) {
  PixelSet pixels;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (keep(BytesAt(image, x, y))) pixels.emplace(x, y);
    }
  }
  return pixels;
}

PixelBytes ToBytes(RgbColor color) {
  return PixelBytes{color.blue, color.green, color.red};
}

}  // namespace

void PrintTo(const PixelBytes& bytes, std::ostream* out) {
  *out << "{blue " << int{bytes.blue} << ", green " << int{bytes.green}
       << ", red " << int{bytes.red} << "}";
}

PixelBytes BytesAt(const FrameBuffer& image, int x, int y) {
  const std::uint8_t* pixel = image.ScanLine(y) + 3 * x;
  return PixelBytes{pixel[0], pixel[1], pixel[2]};
}

PixelSet NonBackgroundPixels(const FrameBuffer& image) {
  return PixelsOtherThan(image, RgbColor{255, 255, 255});
}

PixelSet PixelsOtherThan(const FrameBuffer& image, RgbColor background) {
  const PixelBytes other = ToBytes(background);
  return Collect(image, [&](PixelBytes bytes) { return !(bytes == other); });
}

PixelSet PixelsOf(const FrameBuffer& image, RgbColor color) {
  const PixelBytes wanted = ToBytes(color);
  return Collect(image, [&](PixelBytes bytes) { return bytes == wanted; });
}

PixelSet Spans(std::initializer_list<RowSpan> spans) {
  PixelSet pixels;
  for (const RowSpan& span : spans) {
    for (int x = span.x_first; x <= span.x_last; ++x) pixels.emplace(x, span.y);
  }
  return pixels;
}

FrameBuffer WhiteBuffer(int width, int height) {
  FrameBuffer image;
  image.Resize(width, height);
  return image;
}

bool SamePixels(const FrameBuffer& a, const FrameBuffer& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  const std::size_t row_bytes = static_cast<std::size_t>(a.Width()) * 3;
  for (int y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), row_bytes) != 0) return false;
  }
  return true;
}

}  // namespace graph3d::test
