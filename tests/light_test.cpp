// The modern light: the flat rule against the classic one it must keep,
// and the smooth light against a table of cases worked out by hand.
#include "graph3d/light.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <random>
#include <string>

#include "app/classic/shading.h"
#include "graph3d/fault.h"
#include "graph3d/face_shaders.h"
#include "graph3d/flat_shading.h"
#include "graph3d/pixel_light.h"

namespace graph3d {
namespace {

constexpr RgbColor kFront{143, 235, 255};
constexpr RgbColor kBack{255, 188, 112};

template <typename Shade>
std::optional<RgbColor> Outcome(Shade shade) {
  try {
    return shade();
  } catch (const FloatingPointFault& fault) {
    EXPECT_EQ(fault.kind(), FaultKind::kOverflow);
    return std::nullopt;
  }
}

// A test's name from its case's description.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& test) {
  std::string name = test.param.what;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

Point3 Minus(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// With no ambient light the flat face keeps the classic colours and faults
// to the bit, for cells of every scale, any base colours, an eye and a
// lamp anywhere.
TEST(ShadeFlatFace, WithoutAmbientLightIsTheClassicRule) {
  std::mt19937_64 random(7);
  const double kScales[] = {1.0,   4.0 / 30, 1e-3,   1e-9,  1e-20, 1e-26,
                            1e-160, 1e-310,  1e10,   1e100, 1e154, 1e200,
                            1e300,  0.0};
  auto scale = [&] {
    return kScales[std::uniform_int_distribution<>(0, 13)(random)];
  };
  auto coordinate = [&](double s) {
    return s * std::uniform_real_distribution<>(-1, 1)(random);
  };
  auto near = [&](Point3 p, double s) {
    return Point3{p.x + coordinate(s), p.y + coordinate(s), p.z + coordinate(s)};
  };
  auto anywhere = [&] {
    const double s = scale();
    return Point3{coordinate(s), coordinate(s), coordinate(s)};
  };
  auto colour = [&] {
    std::uniform_int_distribution<> byte(0, 255);
    return RgbColor{static_cast<std::uint8_t>(byte(random)),
                    static_cast<std::uint8_t>(byte(random)),
                    static_cast<std::uint8_t>(byte(random))};
  };
  int faults = 0, black = 0, lit = 0;
  for (int n = 0; n < 200000; ++n) {
    const Point3 c2 = anywhere();
    const double spread = scale();
    const Point3 c1 = near(c2, spread);
    const Point3 c3 = n % 7 == 0 ? c2 : near(c2, spread);
    const Point3 eye = n % 3 == 0 ? anywhere() : Point3{5.7, 2.1, 3.5};
    const Point3 light =
        n % 5 == 0 ? anywhere() : Point3{433.0127, 750.0, 500.0};
    const RgbColor front = n % 2 == 0 ? kFront : colour();
    const RgbColor back = n % 2 == 0 ? kBack : colour();
    const auto classic = Outcome([&] {
      return persplot::ShadeFaceIn(c1, c2, c3, eye, light, front, back);
    });
    // The caller's differences fault where the rule's own did.
    const auto modern = Outcome([&] {
      const Point3 toEye = Minus(eye, c2), toLight = Minus(light, c2);
      // Ambient 0: the eye's part of it must not matter either.
      return ShadeFlatFace(c1, c2, c3, toEye, toLight, front, back,
                           Lighting{0.0, 0.5, 0.25, 24.0});
    });
    ASSERT_EQ(modern.has_value(), classic.has_value()) << n;
    if (!modern) {
      ++faults;
      continue;
    }
    ASSERT_EQ(modern->red, classic->red) << n;
    ASSERT_EQ(modern->green, classic->green) << n;
    ASSERT_EQ(modern->blue, classic->blue) << n;
    ++(classic->red == 0 && classic->green == 0 && classic->blue == 0 ? black
                                                                       : lit);
  }
  EXPECT_GT(faults, 1000);
  EXPECT_GT(black, 1000);
  EXPECT_GT(lit, 1000);
}

// A level unit face at the origin with its normal up: c1 (0, 0), c2 (1, 0),
// c3 (1, 1); a cosine with the normal is the vector's z over its length.
struct FlatCase {
  const char* what;
  Point3 toEye;
  Point3 toLight;
  double ambient, fromEye;
  RgbColor expected;
};

class ShadeFlatFaceCases : public ::testing::TestWithParam<FlatCase> {};

TEST_P(ShadeFlatFaceCases, AmbientPlusDiffuseOnTheSideSeen) {
  const FlatCase& c = GetParam();
  // The highlight never reaches a flat face.
  const Lighting lighting{c.ambient, c.fromEye, 1.0, 1.0};
  const RgbColor colour = ShadeFlatFace({0, 0, 0}, {1, 0, 0}, {1, 1, 0},
                                        c.toEye, c.toLight, kFront, kBack,
                                        lighting);
  EXPECT_EQ(colour.red, c.expected.red);
  EXPECT_EQ(colour.green, c.expected.green);
  EXPECT_EQ(colour.blue, c.expected.blue);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShadeFlatFaceCases,
    ::testing::Values(
        // cos 0.6: 143 * 0.6 = 85.8, 235 * 0.6 = 141, 255 * 0.6 = 153.
        FlatCase{"front lit", {0, 0, 1}, {0.8, 0, 0.6}, 0.0, 0.0,
                 {85, 141, 153}},
        FlatCase{"front, light under", {0, 0, 1}, {0.8, 0, -0.6}, 0.0, 0.0,
                 {0, 0, 0}},
        FlatCase{"back lit from under", {0, 0, -1}, {0.8, 0, -0.6}, 0.0, 0.0,
                 {153, 112, 67}},
        FlatCase{"back, light above", {0, 0, -1}, {0.8, 0, 0.6}, 0.0, 0.0,
                 {0, 0, 0}},
        // 0.25 + 0.75 * 0.6 = 0.7.
        FlatCase{"front lit, ambient", {0, 0, 1}, {0.8, 0, 0.6}, 0.25, 0.0,
                 {100, 164, 178}},
        FlatCase{"front, light under, ambient", {0, 0, 1}, {0.8, 0, -0.6},
                 0.25, 0.0, {35, 58, 63}},
        FlatCase{"back, light above, ambient", {0, 0, -1}, {0.8, 0, 0.6},
                 0.25, 0.0, {63, 47, 28}},
        // Eye at cos 0.5: 0.25 * 0.5 + 0.75 * 0.6 = 0.575.
        FlatCase{"front lit, ambient from the eye", {0.8660254037844386, 0, 0.5},
                 {0.8, 0, 0.6}, 0.25, 1.0, {82, 135, 146}},
        // Eye at cos -0.8 from under: 0.25 * 0.8 = 0.2.
        FlatCase{"back, light above, ambient from the eye", {0, 0.6, -0.8},
                 {0.8, 0, 0.6}, 0.25, 1.0, {51, 37, 22}},
        FlatCase{"all ambient", {0, 0, 1}, {0.8, 0, -0.6}, 1.0, 0.0, kFront},
        FlatCase{"ambient beyond 1 is 1", {0, 0, 1}, {0.8, 0, -0.6}, 3.0, 0.0,
                 kFront}),
    CaseName<FlatCase>);

// The smooth light, worked out by hand: A = 0.2, half of it from the eye
// (0.1 + 0.1 e), S = 0.5, shininess 4.
// Base colour (200, 100, 40) in front, (40, 100, 200) behind.
struct PointCase {
  const char* what;
  Point3 normal;
  Point3 toEye;
  Point3 toLight;
  RgbColor expected;
};

constexpr Lighting kHandLight{0.2, 0.5, 0.5, 4.0};
constexpr RgbColor kWarm{200, 100, 40};
constexpr RgbColor kCool{40, 100, 200};

class ShadePointCases : public ::testing::TestWithParam<PointCase> {};

TEST_P(ShadePointCases, EachSideLitFromItsOwnSide) {
  const PointCase& c = GetParam();
  const RgbColor colour =
      ShadePoint(kHandLight, c.normal, c.toEye, c.toLight, kWarm, kCool);
  EXPECT_EQ(colour.red, c.expected.red);
  EXPECT_EQ(colour.green, c.expected.green);
  EXPECT_EQ(colour.blue, c.expected.blue);

  // The light made for pixels gives the same within the last unit.
  const Point3 eye{10, 20, 30};
  const LightSource lamp = LightSource::AtPoint(
      {eye.x - c.toEye.x + c.toLight.x, eye.y - c.toEye.y + c.toLight.y,
       eye.z - c.toEye.z + c.toLight.z});
  const PixelLight light(kHandLight, lamp, eye);
  const bool front = c.normal.x * c.toEye.x + c.normal.y * c.toEye.y +
                         c.normal.z * c.toEye.z >=
                     0.0;
  const TwoColourShader shader(light, front, kWarm, kCool);
  const float attributes[kTwoColourAttributes] = {
      static_cast<float>(c.normal.x), static_cast<float>(c.normal.y),
      static_cast<float>(c.normal.z), static_cast<float>(c.toEye.x),
      static_cast<float>(c.toEye.y),  static_cast<float>(c.toEye.z)};
  const RgbColor pixel = shader(attributes);
  EXPECT_NEAR(pixel.red, c.expected.red, 1);
  EXPECT_NEAR(pixel.green, c.expected.green, 1);
  EXPECT_NEAR(pixel.blue, c.expected.blue, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShadePointCases,
    ::testing::Values(
        // Light and eye straight along the normal: full diffuse, highlight
        // 0.5 * 255 = 127.5 on every component, capped at 255.
        PointCase{"front, all along the normal", {0, 0, 2}, {0, 0, 5},
                  {0, 0, 1}, {255, 227, 167}},
        // The light under a face seen from above: the ambient share only.
        PointCase{"front, light under", {0, 0, 1}, {0, 0, 1}, {0, 0.6, -0.8},
                  {40, 20, 8}},
        // Seen from under, the normal turns down with it.
        PointCase{"back, light under too", {0, 0, 1}, {0, 0, -1},
                  {0, 0, -1}, {167, 227, 255}},
        PointCase{"back, light above", {0, 0, 1}, {0, 0, -3}, {3, 0, 4},
                  {8, 20, 40}},
        // Light at 60 degrees, eye opposite at 60: diffuse 0.5, halfway
        // along the normal: 0.1 + 0.1 * 0.5 + 0.8 * 0.5 = 0.55, white 127.5.
        PointCase{"front, mirror angle",
                  {0, 0, 1},
                  {-0.8660254037844386, 0, 0.5},
                  {0.8660254037844386, 0, 0.5},
                  {237, 182, 149}},
        // The light under, the eye at cos 0.8: 0.1 + 0.08.
        PointCase{"front, light under, eye aslant", {0, 0, 1}, {0.6, 0, 0.8},
                  {0, 0.6, -0.8}, {36, 18, 7}},
        // Light at 60 degrees, eye along the normal: halfway at 30 degrees,
        // cos^4 30 = 0.5625, white 0.5 * 255 * 0.5625 = 71.72.
        PointCase{"front, eye along the normal",
                  {0, 0, 1},
                  {0, 0, 1},
                  {0.8660254037844386, 0, 0.5},
                  {191, 131, 95}},
        // Light grazing behind the side seen: no highlight either.
        PointCase{"front, light along the face", {0, 0, 1}, {0, 0, 1},
                  {1, 0, 0}, {40, 20, 8}},
        // A normal of length 0: the even ambient light, never black.
        PointCase{"no normal", {0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {20, 10, 4}}),
    CaseName<PointCase>);

// The head light turns with the eye: in the eye's frame it stays where it
// was put, whichever way the eye looks.
TEST(HeadLight, StaysRightAndAboveTheEye) {
  const double kTurns[][2] = {{20, 30}, {110, 10}, {290, -60}, {0, 89}};
  for (const auto& turn : kTurns) {
    const double a = turn[0] * (std::numbers::pi / 180), b = turn[1] * (std::numbers::pi / 180);
    const Point3 right{-std::sin(a), std::cos(a), 0};
    const Point3 up{-std::sin(b) * std::cos(a), -std::sin(b) * std::sin(a),
                    std::cos(b)};
    const Point3 toward{std::cos(a) * std::cos(b), std::sin(a) * std::cos(b),
                        std::sin(b)};
    const LightSource light = LightSource::HeadLight(right, up, toward, 30, 30);
    ASSERT_TRUE(light.AtInfinity());
    const Point3 l = light.ToLight({1, 2, 3});
    auto dot = [](Point3 p, Point3 q) {
      return p.x * q.x + p.y * q.y + p.z * q.z;
    };
    // cos 30 cos 30 toward the eye, sin 30 cos 30 right, sin 30 up.
    EXPECT_NEAR(dot(l, toward), 0.75, 1e-12);
    EXPECT_NEAR(dot(l, right), 0.4330127018922193, 1e-12);
    EXPECT_NEAR(dot(l, up), 0.5, 1e-12);
  }
}

// Colour by height: the palette's entry nearest the share, lit as a base
// colour is, the same on both sides with the normal turned to the side seen.
TEST(PaletteShader, LightsThePaletteEntryOfTheHeight) {
  RgbColor palette[256];
  for (int k = 0; k < 256; ++k) {
    palette[k] = {static_cast<std::uint8_t>(k), 100,
                  static_cast<std::uint8_t>(255 - k)};
  }
  const Lighting lighting{0.2, 0.0, 0.0, 1.0};
  const PixelLight light(lighting, LightSource::FromDirection({0, 0, 1}),
                         {0, 0, 10});
  // Normal up, the eye and the light above: full light; seen from below
  // with the normal turned down, the light above reaches only the ambient.
  const float fromAbove[kPaletteAttributes] = {0, 0, 1, 0, 0, 1, 0.0f};
  const float fromBelow[kPaletteAttributes] = {0, 0, 1, 0, 0, -1, 0.0f};
  const struct {
    float share;
    int entry;
  } kShares[] = {{0.0f, 0}, {0.5f, 128}, {0.499f, 127}, {1.0f, 255},
                 {-3.0f, 0}, {7.0f, 255}};
  for (const auto& s : kShares) {
    float above[kPaletteAttributes], below[kPaletteAttributes];
    std::copy(fromAbove, fromAbove + kPaletteAttributes, above);
    std::copy(fromBelow, fromBelow + kPaletteAttributes, below);
    above[kHeightShare] = below[kHeightShare] = s.share;
    const RgbColor lit = PaletteShader(light, true, palette)(above);
    const RgbColor dim = PaletteShader(light, false, palette)(below);
    const RgbColor entry = palette[s.entry];
    EXPECT_EQ(lit.red, entry.red) << s.share;
    EXPECT_EQ(lit.blue, entry.blue) << s.share;
    EXPECT_NEAR(dim.red, static_cast<int>(0.2 * entry.red), 1) << s.share;
    EXPECT_NEAR(dim.blue, static_cast<int>(0.2 * entry.blue), 1) << s.share;
  }
}

TEST(DirectionOfAngles, IsTheLightsDirection) {
  const Point3 d = DirectionOfAngles(60, 30);
  EXPECT_NEAR(d.x, 0.4330127018922193, 1e-15);
  EXPECT_NEAR(d.y, 0.75, 1e-15);
  EXPECT_NEAR(d.z, 0.5, 1e-15);
}

}  // namespace
}  // namespace graph3d
