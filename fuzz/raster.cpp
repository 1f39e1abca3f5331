// Arbitrary endpoints, colours and buffer sizes for DrawLine and
// FillTriangle, and arbitrary (often extreme) views, windows and heights for
// the modern painter's clipping, filling and lines. The whole buffer memory
// (row padding included) is compared with what the drawing may change, so a
// stray write anywhere is a finding.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "graph3d/clip.h"
#include "graph3d/contours.h"
#include "graph3d/mesh_lines.h"
#include "graph3d/painter.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/line.h"
#include "graph3d/raster/triangle.h"

namespace {

using graph3d::FrameBuffer;
using graph3d::PixelPoint;
using graph3d::RgbColor;

constexpr int kMaxSide = 32;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  // Mostly within a few pixels of the buffer, so that the borders are hit
  // often; sometimes any 32-bit value.
  std::int32_t Coordinate(int side) {
    const std::uint8_t kind = Byte();
    if (kind < 240) return static_cast<std::int32_t>(kind % (side + 8)) - 4;
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw = raw << 8 | Byte();
    std::int32_t value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
  }
  PixelPoint Point(const FrameBuffer& image) {
    const std::int32_t x = Coordinate(image.Width());
    return {x, Coordinate(image.Height())};
  }
  // Mostly a value from the edges of the double range or of the picture's
  // scale; sometimes any finite double.
  double Real() {
    static constexpr double kExtremes[] = {
        0.0,     1.0,   -1.0,    3.5,     -4.0,  1e-12,  -1e-12, 1e12,
        -1e12,   1e150, -1e150,  1e300,   -1e300, 1.7e308, -1.7e308,
        1e-300,  4.9e-324, 7.0,  90.0,    -90.0, 45.0,   360.0,  0.5, 2.0};
    const std::uint8_t kind = Byte();
    if (kind < 200) return kExtremes[kind % std::size(kExtremes)];
    std::uint64_t raw = 0;
    for (int i = 0; i < 8; ++i) raw = raw << 8 | Byte();
    double value;
    std::memcpy(&value, &raw, sizeof value);
    return std::isfinite(value) ? value : 0.0;
  }
  // Any colour but the marker, which no caller draws with, and white,
  // which a fresh buffer holds already, so that a written pixel would not
  // show.
  RgbColor Colour() {
    RgbColor c{Byte(), Byte(), Byte()};
    if (c.red >= 254 && c.green >= 254 && c.blue >= 254) c.red = 0;
    return c;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

using Memory = std::vector<std::uint8_t>;

Memory Snapshot(const FrameBuffer& image) {
  const std::uint8_t* bits = image.Bits();
  return Memory(bits, bits + image.Stride() * image.Height());
}

void Put(Memory& memory, const FrameBuffer& image, int x, int y,
         RgbColor c) {
  std::uint8_t* pixel = memory.data() + y * image.Stride() + 3 * x;
  pixel[0] = c.blue;
  pixel[1] = c.green;
  pixel[2] = c.red;
}

bool Inside(const FrameBuffer& image, PixelPoint p) {
  return p.x >= 0 && p.x < image.Width() && p.y >= 0 && p.y < image.Height();
}

// Pixels of `after` that differ from `before`.
std::vector<PixelPoint> Changed(const FrameBuffer& image, const Memory& before,
                                const Memory& after) {
  std::vector<PixelPoint> changed;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const std::size_t at = y * image.Stride() + 3 * x;
      if (std::memcmp(&before[at], &after[at], 3) != 0) changed.push_back({x, y});
    }
  }
  return changed;
}

bool InBox(PixelPoint p, const PixelPoint* points, int n) {
  for (const bool horizontal : {true, false}) {
    std::int64_t low = horizontal ? points[0].x : points[0].y, high = low;
    for (int i = 1; i < n; ++i) {
      low = std::min<std::int64_t>(low, horizontal ? points[i].x : points[i].y);
      high = std::max<std::int64_t>(high, horizontal ? points[i].x : points[i].y);
    }
    const std::int64_t v = horizontal ? p.x : p.y;
    if (v < low || v > high) return false;
  }
  return true;
}

// A line on a fresh buffer: dropped whole when an endpoint is outside, else
// exactly one pixel per step along the major axis, both ends included, each
// within half a pixel of the ideal line, the same set for either order.
void CheckLine(Input& input, int width, int height) {
  FrameBuffer image;
  image.Resize(width, height);
  const PixelPoint ends[2] = {input.Point(image), input.Point(image)};
  const RgbColor colour = input.Colour();
  const Memory fresh = Snapshot(image);
  graph3d::DrawLine(image, ends[0], ends[1], colour.red, colour.green,
                    colour.blue);
  const Memory drawn = Snapshot(image);

  if (!Inside(image, ends[0]) || !Inside(image, ends[1])) {
    FUZZ_CHECK(drawn == fresh);
    return;
  }
  const std::int64_t dx = ends[1].x - ends[0].x;
  const std::int64_t dy = ends[1].y - ends[0].y;
  const std::int64_t major = std::max(std::abs(dx), std::abs(dy));

  // Every pixel of the line in the line's colour; all else, padding
  // included, as it was.
  Memory expected = fresh;
  const std::vector<PixelPoint> pixels = Changed(image, fresh, drawn);
  for (const PixelPoint p : pixels) Put(expected, image, p.x, p.y, colour);
  FUZZ_CHECK(drawn == expected);
  FUZZ_CHECK(static_cast<std::int64_t>(pixels.size()) == major + 1);

  std::vector<bool> stepSeen(major + 1, false);
  for (const PixelPoint p : pixels) {
    FUZZ_CHECK(InBox(p, ends, 2));
    // Cross product of (p - end0) with the direction, against half the
    // major length: the pixel lies within half a pixel of the ideal line.
    const std::int64_t cross = (p.x - ends[0].x) * dy - (p.y - ends[0].y) * dx;
    FUZZ_CHECK(2 * std::abs(cross) <= major);
    const std::int64_t step = std::abs(dx) >= std::abs(dy)
                                  ? std::abs(p.x - ends[0].x)
                                  : std::abs(p.y - ends[0].y);
    FUZZ_CHECK(!stepSeen[step]);
    stepSeen[step] = true;
  }
  FUZZ_CHECK(drawn[ends[0].y * image.Stride() + 3 * ends[0].x + 2] ==
             colour.red);
  FUZZ_CHECK(drawn[ends[1].y * image.Stride() + 3 * ends[1].x + 2] ==
             colour.red);

  FrameBuffer reversed;
  reversed.Resize(width, height);
  graph3d::DrawLine(reversed, ends[1], ends[0], colour.red, colour.green,
                    colour.blue);
  FUZZ_CHECK(Snapshot(reversed) == drawn);
}

// A triangle over a buffer that already holds a line: dropped whole when a
// vertex is outside; else every row of the box gets exactly the span between
// its leftmost and rightmost outline pixel (the outline being DrawLine's
// three edges), whatever was there before, and nothing else changes. The
// order of the vertices does not matter.
void CheckTriangle(Input& input, int width, int height) {
  FrameBuffer image;
  image.Resize(width, height);
  const RgbColor lineColour = input.Colour();
  const PixelPoint line[2] = {input.Point(image), input.Point(image)};
  graph3d::DrawLine(image, line[0], line[1], lineColour.red, lineColour.green,
                    lineColour.blue);
  const PixelPoint v[3] = {input.Point(image), input.Point(image),
                           input.Point(image)};
  const RgbColor colour = input.Colour();
  const int rotation = input.Byte() % 6;
  const Memory before = Snapshot(image);
  graph3d::FillTriangle(image, v[0], v[1], v[2], colour.red, colour.green,
                        colour.blue);
  const Memory filled = Snapshot(image);

  if (!Inside(image, v[0]) || !Inside(image, v[1]) || !Inside(image, v[2])) {
    FUZZ_CHECK(filled == before);
    return;
  }
  for (const PixelPoint p : Changed(image, before, filled)) {
    FUZZ_CHECK(InBox(p, v, 3));
  }

  FrameBuffer outline;
  outline.Resize(width, height);
  const Memory blank = Snapshot(outline);
  graph3d::DrawLine(outline, v[0], v[1], 0, 0, 0);
  graph3d::DrawLine(outline, v[1], v[2], 0, 0, 0);
  graph3d::DrawLine(outline, v[0], v[2], 0, 0, 0);
  const std::vector<PixelPoint> edges = Changed(outline, blank, Snapshot(outline));
  Memory expected = before;
  const int ymin = std::min({v[0].y, v[1].y, v[2].y});
  const int ymax = std::max({v[0].y, v[1].y, v[2].y});
  for (int y = ymin; y <= ymax; ++y) {
    int left = width, right = -1;
    for (const PixelPoint p : edges) {
      if (p.y != y) continue;
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    FUZZ_CHECK(right >= left);  // every row of the box has outline
    for (int x = left; x <= right; ++x) Put(expected, image, x, y, colour);
  }
  FUZZ_CHECK(filled == expected);

  static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                        {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  const int* order = kOrders[rotation];
  FrameBuffer permuted;
  permuted.Resize(width, height);
  graph3d::DrawLine(permuted, line[0], line[1], lineColour.red,
                    lineColour.green, lineColour.blue);
  graph3d::FillTriangle(permuted, v[order[0]], v[order[1]], v[order[2]],
                        colour.red, colour.green, colour.blue);
  FUZZ_CHECK(Snapshot(permuted) == filled);
}

// Corners that the clipper keeps lie inside every plane, up to the rounding
// of interpolating between the given corners (which, among subnormal
// numbers, is a whole step of the smallest one).
void CheckClip(const graph3d::View& view, const graph3d::CameraPoint* corners) {
  constexpr double kSmallestStep = std::numeric_limits<double>::denorm_min();
  graph3d::CameraPoint clipped[graph3d::kMaxClippedCorners];
  const int count = graph3d::ClipPolygon(corners, 3, view.ClipPlanes(),
                                         graph3d::View::kClipPlanes, clipped);
  FUZZ_CHECK(count == 0 || (count >= 3 && count <= graph3d::kMaxClippedCorners));
  double largest = view.NearDepth();
  for (int k = 0; k < 3; ++k) {
    largest = std::max({largest, std::fabs(corners[k].cx),
                        std::fabs(corners[k].cy), std::fabs(corners[k].w)});
  }
  for (int k = 0; k < count; ++k) {
    for (int p = 0; p < graph3d::View::kClipPlanes; ++p) {
      FUZZ_CHECK(view.ClipPlanes()[p].Distance(clipped[k]) >=
                 -1e-12 * largest - 4 * kSmallestStep);
    }
  }
}

// A small surface with extreme heights under an extreme view: the painter
// neither faults nor writes outside the pixels, and leaves only its own
// colours.
void CheckPainter(Input& input, int width, int height) {
  const double x1 = input.Real();
  double x2 = input.Real();
  const double y1 = input.Real();
  double y2 = input.Real();
  if (x2 == x1) x2 = x1 + 1;
  if (y2 == y1) y2 = y1 + 1;
  if (!std::isfinite(x2 - x1) || !std::isfinite(y2 - y1)) return;
  graph3d::Surface surface({x1, x2, y1, y2, 2, 2});
  for (int j = 0; j <= 2; ++j) {
    for (int i = 0; i <= 2; ++i) {
      if (input.Byte() % 8 != 0) surface.SetHeight(i, j, input.Real());
    }
  }
  const double alpha = input.Real();
  const double beta = std::clamp(input.Real(), -90.0, 90.0);
  double distance = std::fabs(input.Real());
  if (!(distance > 0)) distance = 1;
  graph3d::PictureWindow window{input.Real(), input.Real(), input.Real(),
                                input.Real()};
  if (window.X1 == window.X2) window.X2 = window.X1 + 1e-12 * std::fabs(window.X1) + 1;
  if (window.Y1 == window.Y2) window.Y2 = window.Y1 + 1e-12 * std::fabs(window.Y1) + 1;
  const graph3d::View view(alpha, beta, distance, window, width, height);

  // The painter hands the clipper nothing beyond 1e300 (such points are
  // left out), so that differences of two coordinates stay finite.
  auto coordinate = [&input] { return std::clamp(input.Real(), -1e300, 1e300); };
  const graph3d::CameraPoint corners[3] = {
      {coordinate(), coordinate(), coordinate()},
      {coordinate(), coordinate(), coordinate()},
      {coordinate(), coordinate(), coordinate()}};
  CheckClip(view, corners);

  const RgbColor face = input.Colour();
  graph3d::PaintOptions options;
  options.edges = input.Byte() % 2 == 1;
  options.edgeColour = input.Colour();
  // Contour lines at two levels and a mesh line each way, in the edges'
  // colour.
  const double levels[] = {input.Real(), input.Real()};
  const graph3d::ContourLines contours = graph3d::TraceContours(surface, levels);
  const graph3d::MeshLines mesh(surface.Grid(), 1, input.Byte() % 2 == 1);
  if (input.Byte() % 2 == 1) {
    options.lines.contours = &contours;
    options.lines.contourColour = options.edgeColour;
    options.lines.mesh = &mesh;
    options.lines.meshColour = options.edgeColour;
  }
  FrameBuffer image;
  image.Resize(width, height);
  graph3d::RasterCanvas canvas(image, 1 + input.Byte() % 4);
  const Memory fresh = Snapshot(image);
  graph3d::PaintSurface(
      surface, view,
      [&](const graph3d::CellCorners&) -> std::optional<RgbColor> { return face; },
      options, canvas);
  const Memory painted = Snapshot(image);
  Memory expected = fresh;
  for (const PixelPoint p : Changed(image, fresh, painted)) {
    const std::uint8_t* pixel = painted.data() + p.y * image.Stride() + 3 * p.x;
    const RgbColor shown{pixel[2], pixel[1], pixel[0]};
    const bool known = (shown.red == face.red && shown.green == face.green &&
                        shown.blue == face.blue) ||
                       (shown.red == options.edgeColour.red &&
                        shown.green == options.edgeColour.green &&
                        shown.blue == options.edgeColour.blue);
    FUZZ_CHECK(known);
    Put(expected, image, p.x, p.y, shown);
  }
  FUZZ_CHECK(painted == expected);  // the row padding untouched
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  Input input(data, size);
  // Width and height differ in general, so that a mix-up of the two shows.
  const int width = 1 + input.Byte() % kMaxSide;
  const int height = 1 + input.Byte() % kMaxSide;
  CheckLine(input, width, height);
  CheckTriangle(input, width, height);
  CheckPainter(input, width, height);
  return 0;
}
