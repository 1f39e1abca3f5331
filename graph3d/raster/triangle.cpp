#include "graph3d/raster/triangle.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/line.h"

namespace graph3d {

namespace {

constexpr std::uint8_t kMarkerByte = 254;
static_assert(kMarkerColor.red == kMarkerByte &&
              kMarkerColor.green == kMarkerByte &&
              kMarkerColor.blue == kMarkerByte);

bool IsMarker(const std::uint8_t* pixel) {
  return pixel[0] == kMarkerByte && pixel[1] == kMarkerByte &&
         pixel[2] == kMarkerByte;
}

void Widen(std::int32_t value, std::int32_t& low, std::int32_t& high) {
  if (value < low) {
    low = value;
  } else if (value > high) {
    high = value;
  }
}

std::int32_t ColumnOf(const std::uint8_t* row, const std::uint8_t* byte) {
  return static_cast<std::int32_t>((byte - row) / 3);
}

// Rows narrower than this are scanned pixel by pixel: the small cells of a
// fine grid give rows of a few pixels, where a library call costs more than
// the scan.
constexpr std::int32_t kShortScan = 16;

// Wider rows let memchr/memrchr race over the bytes for a 254 and then
// check that it starts a whole marker pixel: rows are mostly not marker, and
// a face colour may well hold a 254 byte or two.

// Column of the leftmost marker pixel in [x_first, x_last], or -1.
std::int32_t FindLeftMarker(const std::uint8_t* row, std::int32_t x_first,
                            std::int32_t x_last) {
  if (x_last - x_first < kShortScan) {
    for (std::int32_t x = x_first; x <= x_last; ++x) {
      if (IsMarker(row + 3 * static_cast<std::size_t>(x))) return x;
    }
    return -1;
  }
  const std::uint8_t* from = row + 3 * static_cast<std::size_t>(x_first);
  const std::uint8_t* const end =
      row + 3 * (static_cast<std::size_t>(x_last) + 1);
  while (from < end) {
    const auto* hit = static_cast<const std::uint8_t*>(
        std::memchr(from, kMarkerByte, static_cast<std::size_t>(end - from)));
    if (hit == nullptr) return -1;
    const std::int32_t x = ColumnOf(row, hit);
    if (IsMarker(row + 3 * static_cast<std::size_t>(x))) return x;
    from = row + 3 * (static_cast<std::size_t>(x) + 1);
  }
  return -1;
}

// The last byte equal to `value` in [begin, end), or null.
const std::uint8_t* FindLastByte(const std::uint8_t* begin,
                                 const std::uint8_t* end, std::uint8_t value) {
#if defined(__GLIBC__)
  return static_cast<const std::uint8_t*>(
      memrchr(begin, value, static_cast<std::size_t>(end - begin)));
#else
  while (end > begin) {
    if (*--end == value) return end;
  }
  return nullptr;
#endif
}

// Column of the rightmost marker pixel in [x_stop, x_last]; x_stop is known
// to be one, so the search ends there at the latest.
std::int32_t FindRightMarker(const std::uint8_t* row, std::int32_t x_last,
                             std::int32_t x_stop) {
  if (x_last - x_stop < kShortScan) {
    for (std::int32_t x = x_last; x > x_stop; --x) {
      if (IsMarker(row + 3 * static_cast<std::size_t>(x))) return x;
    }
    return x_stop;
  }
  const std::uint8_t* const begin = row + 3 * static_cast<std::size_t>(x_stop);
  const std::uint8_t* end = row + 3 * (static_cast<std::size_t>(x_last) + 1);
  while (end > begin) {
    const std::uint8_t* hit = FindLastByte(begin, end, kMarkerByte);
    if (hit == nullptr) break;
    const std::int32_t x = ColumnOf(row, hit);
    if (IsMarker(row + 3 * static_cast<std::size_t>(x))) return x;
    end = row + 3 * static_cast<std::size_t>(x);
  }
  return x_stop;
}

// Writes the colour into `count` pixels from `first` on. Long spans copy
// the pixels already written onto the rest, in doubling blocks, which is far
// quicker than three byte stores a pixel.
void FillSpan(std::uint8_t* first, std::int32_t count, std::uint8_t red,
              std::uint8_t green, std::uint8_t blue) {
  constexpr std::int32_t kShortSpan = 16;
  const std::int32_t seed = count < kShortSpan ? count : kShortSpan;
  std::uint8_t* pixel = first;
  for (std::int32_t x = 0; x < seed; ++x, pixel += 3) {
    pixel[0] = blue;
    pixel[1] = green;
    pixel[2] = red;
  }
  const std::size_t total = 3 * static_cast<std::size_t>(count);
  std::size_t done = 3 * static_cast<std::size_t>(seed);
  while (done < total) {
    const std::size_t block = done < total - done ? done : total - done;
    std::memcpy(first + done, first, block);
    done += block;
  }
}

}  // namespace

void FillTriangle(FrameBuffer& image, PixelPoint p1, PixelPoint p2,
                  PixelPoint p3, std::uint8_t red, std::uint8_t green,
                  std::uint8_t blue) {
  std::int32_t xmin = p1.x, xmax = p1.x;
  std::int32_t ymin = p1.y, ymax = p1.y;
  Widen(p2.x, xmin, xmax);
  Widen(p2.y, ymin, ymax);
  Widen(p3.x, xmin, xmax);
  Widen(p3.y, ymin, ymax);
  // No clipping: a triangle reaching outside is dropped whole.
  if (xmin < 0 || xmax >= image.Width() || ymin < 0 || ymax >= image.Height()) {
    return;
  }

  // A triangle inside one pixel (most of them, on a fine grid): its
  // outline is that pixel, and so is its one span.
  if (xmin == xmax && ymin == ymax) {
    std::uint8_t* pixel =
        image.ScanLine(ymin) + 3 * static_cast<std::size_t>(xmin);
    pixel[0] = blue;
    pixel[1] = green;
    pixel[2] = red;
    return;
  }

  // The buffer is its own edge table: the outline in the marker colour
  // gives each row's ends, exactly as DrawLine places the edges.
  DrawLine(image, p1, p2, kMarkerColor.red, kMarkerColor.green,
           kMarkerColor.blue);
  DrawLine(image, p2, p3, kMarkerColor.red, kMarkerColor.green,
           kMarkerColor.blue);
  DrawLine(image, p1, p3, kMarkerColor.red, kMarkerColor.green,
           kMarkerColor.blue);

  for (std::int32_t y = ymin; y <= ymax; ++y) {
    std::uint8_t* row = image.ScanLine(y);
    const std::int32_t left = FindLeftMarker(row, xmin, xmax);
    if (left < 0) continue;
    const std::int32_t right = FindRightMarker(row, xmax, left);
    FillSpan(row + 3 * static_cast<std::size_t>(left), right - left + 1, red,
             green, blue);
  }
}

}  // namespace graph3d
