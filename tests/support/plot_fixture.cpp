#include "tests/support/plot_fixture.h"

#include "graph3d/fault.h"
#include "graph3d/draw3d_image.h"
#include "tests/support/faults.h"

namespace persplot::testing {

PlotTest::PlotTest() {
  graph3d::SetupImage(draw, graph3d::kClassicPictureSize,
                      graph3d::kClassicPictureSize);
}

std::string PlotTest::PlotFault() {
  return graph3d::test::FaultText([this] { Plot(); });
}

int PlotTest::CountPixels(std::uint8_t red, std::uint8_t green,
                          std::uint8_t blue) const {
  int count = 0;
  for (int y = 0; y < draw.Image.Height(); ++y) {
    const std::uint8_t* row = draw.Image.ScanLine(y);
    for (int x = 0; x < draw.Image.Width(); ++x) {
      if (row[3 * x] == blue && row[3 * x + 1] == green &&
          row[3 * x + 2] == red) {
        ++count;
      }
    }
  }
  return count;
}

}  // namespace persplot::testing
