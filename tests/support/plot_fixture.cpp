#include "tests/support/plot_fixture.h"

#include <cstring>

#include "graph3d/fault.h"
#include "graph3d/raster/image.h"

namespace persplot::testing {

PlotTest::PlotTest() {
  graph3d::SetupImage(draw, 500, 500);
  draw.RepaintImage = [this] { ++clears; };
}

std::string PlotTest::PlotFault() {
  try {
    Plot();
  } catch (const graph3d::FloatingPointFault& fault) {
    return fault.what();
  }
  return "no fault";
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

bool SamePicture(const graph3d::FrameBuffer& a, const graph3d::FrameBuffer& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(a.Width()) * 3;
  for (int y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), rowBytes) != 0) return false;
  }
  return true;
}

}  // namespace persplot::testing
