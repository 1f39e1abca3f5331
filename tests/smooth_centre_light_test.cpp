// Cells of a pixel or two, lit sixteen at a time: each gets, to the bit,
// the colour of the light at the middle of the vertices SmoothFaces makes
// of it one cell at a time, which is how such a cell was lit before.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "graph3d/box_space.h"
#include "graph3d/light.h"
#include "graph3d/pixel_light.h"
#include "graph3d/smooth_face.h"
#include "graph3d/view.h"

namespace graph3d {
namespace {

// The light at the middle of the cell's vertices, one cell on its own.
RgbColor OneCell(const SmoothFaces& faces, const SmoothCells& cells,
                 const Point3 (&corners)[4], const PackedNormal (&normals)[4]) {
  // One fixed square serves for each cell. SmallCells takes no picture positions either, so the
  // light must not depend on them.
  const PicturePoint quad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SmoothVertex vertices[5];
  // Both flags are filled, but the colour's side is chosen by the first alone.
  bool firstFront = false, secondFront = false;
  faces.CellVertices(corners, normals, quad, vertices, firstFront, secondFront);
  float middle[kMostSmoothAttributes];
  // The same palette attribute set is averaged for both shaders, over the first four vertices
  // only.
  smooth_polygon::CentreAttributes<kPaletteAttributes>(vertices, 4, middle);
  if (cells.palette != nullptr) {
    return PaletteShader(*cells.light, firstFront, cells.palette)(middle);
  }
  return TwoColourShader(*cells.light, firstFront, cells.front,
                         cells.back)(middle);
}

struct LightCase {
  const char* what;
  Projection projection;
  bool lamp;  // a lamp near the surface, else a light at infinity
  double specular;
  bool byHeight;
  // Copied into the cells only when byHeight is set, so the zeros of the two-colour cases are
  // never read.
  double low, high;  // the colours' range
};

// The last case has equal ends, a range without width in which no height can be placed by
// proportion.
const LightCase kCases[] = {
    {"central, head light, two colours", Projection::kCentral, false, 0.25,
     false, 0, 0},
    {"central, lamp, by height", Projection::kCentral, true, 0.25, true, -1, 2},
    {"orthographic, lamp, no highlight", Projection::kOrthographic, true, 0.0,
     false, 0, 0},
    {"orthographic, head light, one height", Projection::kOrthographic, false,
     0.6, true, 0.5, 0.5},
};

TEST(CentreLightTest, SixteenAtATimeIsEachCellsOwnLight) {
  AxesBox box;
  box.low[0] = -2;
  box.high[0] = 3;
  box.low[1] = -1;
  box.high[1] = 1;
  box.low[2] = -1;
  box.high[2] = 2;
  const BoxSpace space = BoxSpace::Ratios(box, {1, 1, 0.75}, {0.5, 0, 0.5});
  std::vector<RgbColor> palette(256);
  for (int k = 0; k < 256; ++k) {
    // Red equals the index, so picking a neighbouring entry already shows as a difference of 1.
    palette[k] = {static_cast<std::uint8_t>(k),
                  static_cast<std::uint8_t>(255 - k),
                  static_cast<std::uint8_t>(k / 2)};
  }
  // One seeded generator runs through all the cases, so a failure repeats, but adding a draw or a
  // case changes the cells that come after it.
  std::mt19937_64 random(5);
  std::uniform_real_distribution<> along(-2.0, 3.0);
  std::uniform_real_distribution<> step(-0.05, 0.05);
  std::uniform_real_distribution<> unit(-1.0, 1.0);
  std::bernoulli_distribution chance(0.15);
  for (const LightCase& c : kCases) {
    SCOPED_TRACE(c.what);
    for (const double alpha : {30.0, 200.0}) {
      const View view(
          space,
          {alpha, c.projection == Projection::kCentral ? 35.0 : -50.0, 3.5,
           c.projection},
          PictureMapping::Stretched({-1, 1, -1, 1}, 400, 300), 400, 300);
      // The head light is built from the view's own axes, so it has to be made anew for each view.
      const LightSource source =
          c.lamp
              ? LightSource::AtPoint({0.3, -0.4, 1.5})
              : LightSource::HeadLight(view.Right(), view.Up(), view.Normal());
      Lighting lighting;
      lighting.specular = c.specular;
      const PixelLight light(lighting, source, view.Eye());
      SmoothCells cells;
      // A bare pointer, like the palette's below: light and palette must outlive faces, which
      // their order of declaration here ensures.
      cells.light = &light;
      cells.front = {40, 140, 200};
      cells.back = {220, 150, 60};
      if (c.byHeight) {
        cells.palette = palette.data();
        cells.low = c.low;
        cells.high = c.high;
      }
      const SmoothFaces faces(view, cells);
      for (int round = 0; round < 200; ++round) {
        SmallCells small;
        std::vector<RgbColor> expected;
        // Batches grow by a cell each round and start again when full, so partly filled ones are
        // tested too. With sixteen to a batch, round 15 fills it and round 16 holds one cell.
        const int count = 1 + round % SmallCells::kMost;
        for (int n = 0; n < count; ++n) {
          // Heights run from -1 to 1.5, and a corner's step of up to 0.05 can take it just below
          // the palette's low end of -1.
          const Point3 at{along(random), along(random) / 2, along(random) / 2};
          Point3 corners[4];
          PackedNormal normals[4];
          for (int k = 0; k < 4; ++k) {
            corners[k] = {at.x + step(random), at.y + step(random),
                          at.z + step(random)};
            // About half the cells keep all four normals (0.85^4 is 0.52), and the others mix
            // given and missing ones. The given ones are not scaled to length 1.
            if (!chance(random)) {  // else none: the face's own
              normals[k] = {static_cast<float>(unit(random)),
                            static_cast<float>(unit(random)),
                            static_cast<float>(unit(random))};
            }
          }
          // A cell without area: its faces have no normal either.
          if (round % 23 == 0) corners[2] = corners[1] = corners[0];
          // The order of adding is the only link between a cell and its result: cell n here is
          // expected[n] and lit[n].
          small.Add(corners, normals);
          expected.push_back(OneCell(faces, cells, corners, normals));
        }
        // Sized for a full batch whatever the count, and only the first count entries are
        // compared.
        std::vector<RgbColor> lit(SmallCells::kMost);
        faces.CentreColours(small, lit.data());
        for (int n = 0; n < count; ++n) {
          ASSERT_EQ(lit[n].red, expected[n].red)
              << "round " << round << " cell " << n;
          ASSERT_EQ(lit[n].green, expected[n].green)
              << "round " << round << " cell " << n;
          ASSERT_EQ(lit[n].blue, expected[n].blue)
              << "round " << round << " cell " << n;
        }
      }
    }
  }
}

}  // namespace
}  // namespace graph3d
