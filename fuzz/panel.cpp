// Arbitrary bytes as the control panel's fields, then a whole headless plot.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/edit_fields.h"
#include "app/number_text.h"
#include "app/plot_driver.h"
#include "fuzz/fuzz_check.h"
#include "graph3d/draw3d.h"
#include "graph3d/fault.h"
#include "graph3d/raster/image.h"

namespace {

class SilentHost : public persplot::PlotHost {
 public:
  void RepaintImage() override {}
  void ProcessPendingEvents() override {}
  bool ShowEdges() override { return edges; }
  void ShowError(const std::string& message) override {
    FUZZ_CHECK(!message.empty());
  }
  bool edges = false;
};

// A segment count kept to a small grid, so that a run stays fast; the text
// still goes through the field's own conversion.
std::string SmallCount(const std::string& text) {
  double count = 0.0;
  try {
    count = persplot::TextToNumber(text);
  } catch (const graph3d::FloatingPointFault&) {
    return text;  // the plot meets the same fault
  }
  return std::to_string(static_cast<int>(std::clamp(count, -3.0, 12.0)));
}

bool HasMarkerPixel(const graph3d::FrameBuffer& image) {
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* row = image.ScanLine(y);
    for (int x = 0; x < image.Width(); ++x) {
      if (row[3 * x] == 254 && row[3 * x + 1] == 254 && row[3 * x + 2] == 254) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // Fields are separated by newlines, in the order below; missing ones keep
  // their initial texts.
  std::vector<std::string> texts(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      texts.emplace_back();
    } else {
      texts.back() += static_cast<char>(data[i]);
    }
  }
  persplot::EditFields fields;
  std::string* targets[] = {
      &fields.EditRov,       &fields.EditX1,        &fields.EditX2,
      &fields.EditY1,        &fields.EditY2,        &fields.EditSegmX,
      &fields.EditSegmY,     &fields.EditBoundX1,   &fields.EditBoundX2,
      &fields.EditBoundY1,   &fields.EditBoundY2,   &fields.EditAlfa,
      &fields.EditBeta,      &fields.EditD,         &fields.EditAlfaLight,
      &fields.EditBetaLight};
  const std::size_t count = std::min(texts.size(), std::size(targets));
  for (std::size_t i = 0; i < count; ++i) *targets[i] = texts[i];
  fields.EditSegmX = SmallCount(fields.EditSegmX);
  fields.EditSegmY = SmallCount(fields.EditSegmY);

  graph3d::TDraw3D draw;
  graph3d::SetupImage(draw, 64, 64);
  persplot::DomainLimits domain;
  SilentHost host;
  host.edges = size % 2 == 1;
  try {
    persplot::Plocha(draw, domain, fields, host);
  } catch (const graph3d::FloatingPointFault& fault) {
    FUZZ_CHECK(persplot::fuzz::IsFaultMessage(fault.what()));
  }
  FUZZ_CHECK(!HasMarkerPixel(draw.Image));
  return 0;
}
