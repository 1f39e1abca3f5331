// Runs whole plots on a fresh 500 x 500 plot state with a recording host.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/classic/plot_driver.h"
#include "app/intake/edit_fields.h"
#include "graph3d/draw3d.h"
#include "graph3d/expr/cancel_flag.h"
#include "tests/support/pixels.h"
#include "tests/support/recording_host.h"

namespace persplot::testing {

class PlotTest : public ::testing::Test {
 protected:
  PlotTest();

  PlotOutcome Plot() { return RunClassicPlot(draw, fields, host, &cancel); }
  // The fault's message, or "no fault".
  std::string PlotFault();
  // How many pixels hold exactly this colour (red, green, blue).
  int CountPixels(std::uint8_t red, std::uint8_t green,
                  std::uint8_t blue) const;
  int PixelCount() const { return draw.Image.Width() * draw.Image.Height(); }

  graph3d::TDraw3D draw;
  EditFields fields;
  RecordingHost host;
  graph3d::CancelFlag cancel;  // Plot hands it to the plot
};

using graph3d::test::SamePixels;

}  // namespace persplot::testing
