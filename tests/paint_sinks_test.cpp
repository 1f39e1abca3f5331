// The raster sink's smooth light for a cell whose pixels it has gathered:
// the same bytes and pick ids as lighting each triangle on its own.
#include "graph3d/paint_sinks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "graph3d/pick_buffer.h"
#include "graph3d/raster/row_share.h"
#include "tests/support/pixels.h"

namespace graph3d {
namespace {

using test::WhiteBuffer;

constexpr int kSize = 24;

// Colours that tell the attributes, and the triangle, apart.
struct TaggedShade {
  float tag;
  RgbColor operator()(const float* a) const {
    auto channel = [](float value) {
      return static_cast<std::uint8_t>(std::fmod(std::fabs(value), 1.0f) * 255);
    };
    return {channel(a[0] + tag), channel(a[1] * 3), channel(a[2] * 7 + tag)};
  }
};

bool SameBytes(const FrameBuffer& a, const FrameBuffer& b) {
  for (std::int32_t y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), 3 * a.Width()) != 0) {
      return false;
    }
  }
  return true;
}

// The pixel centres within the corners' box, as the painter finds them.
CentreBox CentresWithin(const SmoothVertex* corners) {
  double left = corners[0].at.u, right = left, top = corners[0].at.v,
         bottom = top;
  for (int k = 1; k < 4; ++k) {
    left = std::fmin(left, corners[k].at.u);
    right = std::fmax(right, corners[k].at.u);
    top = std::fmin(top, corners[k].at.v);
    bottom = std::fmax(bottom, corners[k].at.v);
  }
  auto first = [](double at) {
    return static_cast<std::int32_t>(std::ceil(at - 0.5));
  };
  return {first(left), first(right), first(top), first(bottom)};
}

// Random cells a few pixels across or about one, some folded over their diagonal (the
// second triangle then covers part of the first), lit in the order the
// painter has them, c1 c2 c3 before c3 c4 c1 or after: with and without a
// pick buffer, in all rows and in a band.
TEST(RasterSinkTest, GatheredSmoothLightIsEachTrianglesOwn) {
  std::mt19937_64 random(7);
  // The corners within the picture, as the painter gathers only cells
  // whose corners are.
  std::uniform_real_distribution<> place(4.0, kSize - 6.0);
  std::uniform_real_distribution<> reach(-3.5, 3.5);
  std::uniform_real_distribution<> value(-2.0, 2.0);
  std::uniform_real_distribution<> depth(0.2, 1.5);
  const RowShare band{kSize / 3, 2 * kSize / 3};
  int drawn = 0, oneCentre = 0;
  for (int round = 0; round < 3000; ++round) {
    SmoothVertex ring[5];
    const PicturePoint origin{place(random), place(random)};
    const double scale = round % 4 == 3 ? 0.25 : 1.0;  // a pixel or so
    for (int k = 0; k < 4; ++k) {
      ring[k].at = {origin.u + scale * reach(random),
                    origin.v + scale * reach(random)};
      ring[k].perW = static_cast<float>(depth(random));
      for (int a = 0; a < 3; ++a) {
        ring[k].attributes[a] = static_cast<float>(value(random));
      }
    }
    ring[4] = ring[0];
    const bool c2Side = round % 2 == 1;
    const bool withPick = round % 3 == 0;
    const RowShare rows = round % 5 == 0 ? band : RowShare{};
    // The triangles in painting order, with their ids.
    const SmoothVertex* first = c2Side ? ring + 2 : ring;
    const SmoothVertex* second = c2Side ? ring : ring + 2;
    const std::uint32_t firstId = c2Side ? 11 : 10;
    const std::uint32_t secondId = c2Side ? 10 : 11;
    const TaggedShade firstShade{c2Side ? 0.5f : 0.0f};
    const TaggedShade secondShade{c2Side ? 0.0f : 0.5f};

    FrameBuffer expected = WhiteBuffer(kSize, kSize);
    PickBuffer expectedPick;
    expectedPick.Reset(kSize, kSize);
    RasterSink alone(expected, 1, rows, withPick ? &expectedPick : nullptr);
    alone.FillSmooth<3>(first, 3, firstShade, firstId);
    alone.FillSmooth<3>(second, 3, secondShade, secondId);

    FrameBuffer gathered = WhiteBuffer(kSize, kSize);
    PickBuffer gatheredPick;
    gatheredPick.Reset(kSize, kSize);
    RasterSink sink(gathered, 1, rows, withPick ? &gatheredPick : nullptr);
    const PicturePoint firstAt[3] = {first[0].at, first[1].at, first[2].at};
    const PicturePoint secondAt[3] = {second[0].at, second[1].at,
                                      second[2].at};
    const CentreBox box = CentresWithin(ring);
    oneCentre += box.HoldsOne();
    if (sink.Gather(firstAt, firstId, secondAt, secondId, box)) {
      sink.FillGatheredSmooth<3>(first, firstShade, second, secondShade);
    }
    ASSERT_TRUE(SameBytes(gathered, expected)) << "round " << round;
    if (withPick) {
      for (std::int32_t y = 0; y < kSize; ++y) {
        for (std::int32_t x = 0; x < kSize; ++x) {
          ASSERT_EQ(gatheredPick.At(x, y), expectedPick.At(x, y))
              << "round " << round << " at " << x << ", " << y;
        }
      }
    }
    drawn += !test::NonBackgroundPixels(expected).empty();
  }
  EXPECT_GT(drawn, 2000);
  EXPECT_GT(oneCentre, 50);  // the case the sink may shorten
}

}  // namespace
}  // namespace graph3d
