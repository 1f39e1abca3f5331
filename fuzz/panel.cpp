// Arbitrary bytes as the control panel's fields, then a whole headless plot.
#include <algorithm>
#include <cmath>
#include <set>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/classic/headless_host.h"
#include "app/classic/plot_driver.h"
#include "app/intake/edit_fields.h"
#include "app/intake/field_table.h"
#include "app/intake/number_text.h"
#include "app/picture/colours.h"
#include "fuzz/fuzz_check.h"
#include "graph3d/draw3d.h"
#include "graph3d/draw3d_image.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/messages.h"
#include "graph3d/fault.h"

namespace {

const std::set<std::string> kCompileMessages = {
    graph3d::message::kBadExpression, graph3d::message::kBadNumber};
const std::set<std::string> kEvaluationMessages = {
    graph3d::message::kEvalBadExpression,    graph3d::message::kDivisionByZero,
    graph3d::message::kBadPowerBase,         graph3d::message::kBadLogArgument,
    graph3d::message::kUndefinedTangent,     graph3d::message::kNegativeSqrtArgument,
    graph3d::message::kBadArcSinArgument,    graph3d::message::kBadArcCosArgument,
    graph3d::message::kBadFactorialArgument};

// A segment count kept to a small grid, so that a run stays fast. A count
// the intake refuses (beyond the 32-bit range, or the double range) stays
// as typed: the plot meets that fault before it draws anything.
std::string SmallCount(const std::string& text) {
  double count = 0.0;
  try {
    count = persplot::TextToNumber(text);
  } catch (const graph3d::FloatingPointFault&) {
    return text;
  }
  if (std::fabs(count) >= 2147483648.0) return text;
  return std::to_string(static_cast<int>(std::clamp(count, -3.0, 12.0)));
}

bool HasOnly(const graph3d::FrameBuffer& image, graph3d::RgbColor colour) {
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* row = image.ScanLine(y);
    for (int x = 0; x < image.Width(); ++x) {
      if (row[3 * x] != colour.blue || row[3 * x + 1] != colour.green ||
          row[3 * x + 2] != colour.red) {
        return false;
      }
    }
  }
  return true;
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

// Whether every "^" of the formula has a number of moderate size as its
// exponent. An exponent computed from x and y could be slow at some corner
// of the grid; the formula target covers computed exponents point by point.
bool HasQuickPowers(const std::string& formula) {
  std::string errorText;
  graph3d::PostfixProgram program;
  try {
    graph3d::CompileExpression(formula, errorText, program);
  } catch (const graph3d::FloatingPointFault&) {
    return true;  // the plot ends on the same fault before the walk
  }
  if (!errorText.empty()) return true;
  for (int i = 0; i < graph3d::kProgramSlots; ++i) {
    if (program.items[i].code != '^' || i == 0) continue;  // '^' alone: quick
    const graph3d::PostfixItem& exponent = program.items[i - 1];
    if (exponent.code != graph3d::code::kNumber ||
        persplot::fuzz::IsSlowExponent(exponent.value)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // Fields are separated by newlines, in the field table's order; missing
  // ones keep their initial texts.
  std::vector<std::string> texts(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      texts.emplace_back();
    } else {
      texts.back() += static_cast<char>(data[i]);
    }
  }
  persplot::EditFields fields;
  const std::size_t count = std::min(texts.size(), persplot::kFieldTable.size());
  for (std::size_t i = 0; i < count; ++i) {
    fields.*persplot::kFieldTable[i].member = texts[i];
  }
  fields.EditSegmX = SmallCount(fields.EditSegmX);
  fields.EditSegmY = SmallCount(fields.EditSegmY);
  if (!HasQuickPowers(fields.EditRov)) return -1;  // not kept in the corpus

  graph3d::TDraw3D draw;
  // Smaller than the view window for speed, and not square, so that a
  // mix-up of width and height would show.
  graph3d::SetupImage(draw, 120, 90);
  persplot::HeadlessHost host(size % 2 == 1);
  try {
    const persplot::PlotOutcome outcome =
        persplot::RunClassicPlot(draw, fields, host);
    // A formula-language failure is shown once and ends the plot; a plot
    // that ends otherwise shows nothing. A compile failure draws nothing on
    // the cleared picture.
    if (outcome == persplot::PlotOutcome::kFormulaError) {
      FUZZ_CHECK(host.Messages().size() == 1);
      const std::string& shown = host.Messages()[0];
      FUZZ_CHECK(kCompileMessages.count(shown) + kEvaluationMessages.count(shown) ==
                 1);
      if (kCompileMessages.count(shown) == 1) {
        FUZZ_CHECK(HasOnly(draw.Image, persplot::kBackgroundColor));
      }
    } else {
      FUZZ_CHECK(outcome == persplot::PlotOutcome::kCompleted);
      FUZZ_CHECK(host.Messages().empty());
      FUZZ_CHECK(draw.ErrorText.empty());
    }
  } catch (const graph3d::FloatingPointFault& fault) {
    FUZZ_CHECK(persplot::fuzz::IsFaultMessage(fault.what()));
    FUZZ_CHECK(host.Messages().empty());
  }
  FUZZ_CHECK(!HasMarkerPixel(draw.Image));
  return 0;
}
