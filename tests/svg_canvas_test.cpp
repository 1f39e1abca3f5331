// The SVG canvas: numbers to a hundredth in their shortest form, polygons
// moved out to cover seams, letters' outlines anywhere in the picture, and
// nothing lost between the chunks handed on.
#include "app/picture/svg_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/picture/cairo_text.h"
#include "app/picture/seam_cover.h"

namespace persplot {
namespace {

using graph3d::PicturePoint;

TEST(SvgNumberTest, HundredthsInTheShortestForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},          {-0.0, "0"},        {3.0, "3"},
      {12.5, "12.5"},      {-0.25, "-0.25"},   {0.1, "0.1"},
      {-7.1, "-7.1"},      {2.999, "3"},       {123.456, "123.46"},
      {0.004, "0"},        {-0.004, "0"},      {-0.006, "-0.01"},
      {16384.07, "16384.07"}, {1234567.891, "1234567.89"},
      {1e20, "1e+20"},     {-1e20, "-1e+20"},
  };
  for (const auto& c : cases) {
    std::string text = "<";
    AppendSvgNumber(text, c.value);
    EXPECT_EQ(text, std::string("<") + c.text) << c.value;
  }
}

// The distance from `p` to the line through a and b.
double DistanceToLine(PicturePoint p, PicturePoint a, PicturePoint b) {
  const double du = b.u - a.u, dv = b.v - a.v;
  return std::fabs((p.u - a.u) * dv - (p.v - a.v) * du) / std::hypot(du, dv);
}

TEST(SeamCoverTest, EachEdgeMovesOutAThirdOfAPixelWhicheverWayItTurns) {
  const std::vector<std::vector<PicturePoint>> polygons = {
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}},    // one way round
      {{0, 0}, {0, 10}, {10, 10}, {10, 0}},    // the other
      {{5, 1}, {9, 8}, {1, 6}},                // a triangle
  };
  for (const std::vector<PicturePoint>& polygon : polygons) {
    std::vector<PicturePoint> covered;
    CoverSeams(polygon.data(), static_cast<int>(polygon.size()), covered);
    ASSERT_EQ(covered.size(), polygon.size());
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k) {
      const PicturePoint a = polygon[k], b = polygon[(k + 1) % n];
      // The moved edge lies parallel to the old one, 0.3 away ...
      EXPECT_NEAR(DistanceToLine(covered[k], a, b), 0.3, 1e-9) << k;
      EXPECT_NEAR(DistanceToLine(covered[(k + 1) % n], a, b), 0.3, 1e-9) << k;
      // ... on the side away from the polygon's other corners.
      const PicturePoint inside = polygon[(k + 2) % n];
      const double side = (b.u - a.u) * (inside.v - a.v) - (b.v - a.v) * (inside.u - a.u);
      const double moved =
          (b.u - a.u) * (covered[k].v - a.v) - (b.v - a.v) * (covered[k].u - a.u);
      EXPECT_LT(side * moved, 0.0) << k;
    }
  }
}

TEST(SeamCoverTest, ASliverGrowsNoSpike) {
  const PicturePoint sliver[] = {{0, 0}, {100, 0.5}, {0, 1}};
  std::vector<PicturePoint> covered;
  CoverSeams(sliver, 3, covered);
  ASSERT_EQ(covered.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_LE(std::hypot(covered[k].u - sliver[k].u, covered[k].v - sliver[k].v),
              0.9 + 1e-9) << k;
  }
}

TEST(LabelOutlineTest, TheLettersAreThereWhereverTheLabelStands) {
  // The same letters near the corner and far into a large picture: the
  // same outline, moved.
  const PicturePoint near{20, 20}, far{3000.5, 2000.25};
  const std::vector<OutlinePiece> a = LabelOutline(near, "\u22123.5 x", 11);
  const std::vector<OutlinePiece> b = LabelOutline(far, "\u22123.5 x", 11);
  ASSERT_GT(a.size(), 20u);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    ASSERT_EQ(a[k].kind, b[k].kind) << k;
    const int points = a[k].kind == OutlinePiece::Kind::kCurve ? 3
                       : a[k].kind == OutlinePiece::Kind::kClose ? 0
                                                                 : 1;
    for (int p = 0; p < points; ++p) {
      EXPECT_NEAR(b[k].points[p].u - a[k].points[p].u, far.u - near.u, 1e-6);
      EXPECT_NEAR(b[k].points[p].v - a[k].points[p].v, far.v - near.v, 1e-6);
    }
  }
  // Centred across on its centre: the outline spans the measured advance,
  // give or take the letters' side bearings.
  double left = 1e9, right = -1e9;
  for (const OutlinePiece& piece : a) {
    if (piece.kind == OutlinePiece::Kind::kClose) continue;
    left = std::min(left, piece.points[0].u);
    right = std::max(right, piece.points[0].u);
  }
  EXPECT_NEAR((left + right) / 2, near.u, 1.0);
  EXPECT_NEAR(right - left, MeasureLabel("\u22123.5 x", 11).width, 2.0);
}

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

TEST(SvgCanvasTest, ElementsAndTheirChunksAreAllKept) {
  std::string text, handedOn;
  int drains = 0;
  SvgCanvas canvas(text, [&](std::string& chunk) {
    ++drains;
    handedOn += chunk;
    chunk.clear();
  });
  constexpr int kPolygons = 5000;
  for (int k = 0; k < kPolygons; ++k) {
    const PicturePoint corners[] = {
        {1.0 * k, 2}, {k + 3.0, 2}, {k + 3.0, 7}, {1.0 * k, 7}};
    canvas.FillPolygon(corners, 4, {255, 0, 16});
  }
  canvas.StrokeLine({1.5, 2}, {30, 40.25}, {64, 64, 64});
  handedOn += text;
  EXPECT_GT(drains, 0);
  EXPECT_EQ(Count(handedOn, "<polygon fill=\"#ff0010\" points=\""), kPolygons);
  // The first rectangle, each side moved out by 0.3.
  EXPECT_NE(handedOn.find("<polygon fill=\"#ff0010\" points=\"-0.3,1.7 3.3,1.7 "
                          "3.3,7.3 -0.3,7.3\"/>\n"),
            std::string::npos)
      << handedOn.substr(0, 200);
  EXPECT_NE(handedOn.find("<line stroke=\"#404040\" x1=\"1.5\" y1=\"2\" "
                          "x2=\"30\" y2=\"40.25\"/>\n"),
            std::string::npos);
}

TEST(SvgCanvasTest, ShapesWithAPointNotANumberAreLeftOut) {
  std::string text;
  SvgCanvas canvas(text, [](std::string&) {});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const PicturePoint corners[] = {{0, 0}, {nan, 1}, {1, 1}};
  canvas.FillPolygon(corners, 3, {0, 0, 0});
  canvas.StrokeLine({0, 0}, {inf, 1}, {0, 0, 0});
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace persplot
