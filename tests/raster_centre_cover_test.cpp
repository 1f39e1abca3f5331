// The one-centre shortcut of the painter's gathering: whatever it is sure
// of, ForEachConvexSpan finds to the span.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "graph3d/raster/polygon_spans.h"

namespace graph3d {
namespace {

struct Span {
  std::int32_t y, first, end;
  bool operator==(const Span&) const = default;
};

std::vector<Span> SpansOf(const PicturePoint* corners) {
  std::vector<Span> spans;
  ForEachConvexSpan(corners, 3, 1 << 20, 1 << 20, RowShare{},
                    [&](std::int32_t y, std::int32_t first, std::int32_t end) {
                      spans.push_back({y, first, end});
                    });
  return spans;
}

// Corners within a pixel of pixel (x, y)'s centre: anywhere, or (every
// third round) on a grid of eighths of a pixel, so that edges run through
// the centre and corners lie on its row.
class CornersNear {
 public:
  explicit CornersNear(std::uint64_t seed) : random_(seed) {}

  template <int kCount>
  void Make(int round, std::int32_t x, std::int32_t y,
            PicturePoint (&corners)[kCount]) {
    const bool onGrid = round % 3 == 0;
    for (PicturePoint& corner : corners) {
      const double du = onGrid ? eighth_(random_) / 8.0 : offset_(random_);
      const double dv = onGrid ? eighth_(random_) / 8.0 : offset_(random_);
      corner = {x + 0.5 + du, y + 0.5 + dv};
    }
  }

 private:
  std::mt19937_64 random_;
  std::uniform_real_distribution<> offset_{-0.999, 0.999};
  std::uniform_int_distribution<int> eighth_{-7, 7};
};

// Triangles near a centre, near the picture's origin and far from it.
TEST(CentreCoverTest, WhatItIsSureOfIsWhatTheSpansFind) {
  CornersNear near(11);
  const std::int32_t places[] = {0, 1, 37, 4095, 16383, 1000000};
  int sure = 0, inside = 0, unsure = 0;
  for (int round = 0; round < 200000; ++round) {
    const std::int32_t x = places[round % 6];
    const std::int32_t y = places[(round / 6) % 6];
    PicturePoint corners[3];
    near.Make(round, x, y, corners);
    if (round % 50 == 1) corners[2] = corners[0];  // no area
    const std::vector<Span> spans = SpansOf(corners);
    switch (TriangleCoversCentre(corners, x, y)) {
      case CentreCover::kInside:
        ASSERT_EQ(spans, (std::vector<Span>{{y, x, x + 1}}))
            << "round " << round;
        ++sure;
        ++inside;
        break;
      case CentreCover::kOutside:
        ASSERT_TRUE(spans.empty()) << "round " << round;
        ++sure;
        break;
      case CentreCover::kUnsure:
        ++unsure;
        break;
    }
  }
  // Sure of nearly all, but where an edge runs through the centre.
  EXPECT_GT(inside, 20000);
  EXPECT_GT(sure, 170000);
  EXPECT_GT(unsure, 1000);
}

// A cell, its two triangles a b c and c d a, dropped from the painter's
// walk as surely missing its one centre: neither triangle's spans hold
// anything, and nearly every cell that covers nothing is dropped.
TEST(CentreCoverTest, ACellSurelyMissingItsCentreHasNoSpans) {
  CornersNear near(13);
  const std::int32_t places[] = {0, 3, 511, 16383};
  int dropped = 0, empty = 0;
  for (int round = 0; round < 100000; ++round) {
    const std::int32_t x = places[round % 4], y = places[(round / 4) % 4];
    PicturePoint quad[4];
    near.Make(round, x, y, quad);
    const PicturePoint first[3] = {quad[0], quad[1], quad[2]};
    const PicturePoint second[3] = {quad[2], quad[3], quad[0]};
    const bool none = SpansOf(first).empty() && SpansOf(second).empty();
    empty += none;
    if (QuadSurelyMissesCentre(quad, x, y)) {
      ASSERT_TRUE(none) << "round " << round;
      ++dropped;
    }
  }
  EXPECT_GT(dropped, 0.9 * empty);
}

// A corner a pixel or more off, or not a number: only the spans can tell.
TEST(CentreCoverTest, LeavesFarOrUndefinedCornersToTheSpans) {
  const double nan = std::nan("");
  const PicturePoint cases[][3] = {
      {{9.5, 9.5}, {11.5, 9.6}, {10.5, 12.0}},  // a centre's width off
      {{10.0, 10.0}, {11.0, 10.2}, {10.4, nan}},
      {{10.0, 10.0}, {11.0, 10.2}, {10.4, 11.5}},
  };
  for (const auto& corners : cases) {
    EXPECT_EQ(TriangleCoversCentre(corners, 10, 10), CentreCover::kUnsure);
  }
}

}  // namespace
}  // namespace graph3d
