// Arbitrary bytes as a plot file: the reader either refuses them with a
// line, or its entries are render's keys with their texts, which the
// command line's reading takes without crashing, and which write a plot
// file that reads back to the same entries.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "app/plotfile/plot_file.h"
#include "app/options/render_options.h"
#include "app/options/surface_options.h"
#include "fuzz/fuzz_check.h"

namespace {

using persplot::PlotEntry;
using persplot::PlotFile;

std::map<std::string, std::string> ByKey(
    const std::vector<PlotEntry>& entries) {
  std::map<std::string, std::string> byKey;
  for (const PlotEntry& entry : entries) {
    FUZZ_CHECK(byKey.emplace(entry.key, entry.text).second);  // once each
  }
  return byKey;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace persplot;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PlotFile file;
  std::string error;
  if (!ReadPlotFile(text, PlotFileKeys(), file, error, SurfaceFileKeys())) {
    FUZZ_CHECK(error.rfind("line ", 0) == 0);
    return 0;
  }
  for (const PlotEntry& entry : file.settings) {
    FUZZ_CHECK(entry.line >= 1);
    bool known = false;
    for (const persplot::PlotKey& key : PlotFileKeys()) {
      if (key.name != entry.key) continue;
      known = true;
      if (key.flag) FUZZ_CHECK(entry.text == "true" || entry.text == "false");
    }
    FUZZ_CHECK(known);
  }
  for (const PlotEntry& parameter : file.parameters) {
    FUZZ_CHECK(parameter.line >= 1);
  }

  // The command line's reading of it: a usage error at most.
  RenderTexts texts;
  texts.plotFile = "fuzz.toml";
  ApplyPlotFile(file, texts);
  RenderTexts withOutput = texts;
  if (withOutput.output.empty()) withOutput.output = "out.png";
  RenderOptions options;
  if (!ReadRenderTexts(withOutput, options, error)) {
    FUZZ_CHECK(!WithPlotFileLine(error, withOutput).empty());
  }

  // Written and read again: the same entries.
  const std::string written =
      persplot::WritePlotFile(PlotFileOf(texts), PlotFileKeys(),
                             SurfaceFileKeys());
  PlotFile again;
  if (!persplot::ReadPlotFile(written, PlotFileKeys(), again, error,
                              SurfaceFileKeys())) {
    std::fprintf(stderr, "%s\n%s\n", error.c_str(), written.c_str());
    FUZZ_CHECK(false);
  }
  FUZZ_CHECK(ByKey(again.settings) == ByKey(file.settings));
  // A name holding '=' is no parameter (the reading above refuses it) and
  // cannot travel as --set NAME=VALUE.
  for (const PlotEntry& parameter : file.parameters) {
    if (parameter.key.find('=') != std::string::npos) return 0;
  }
  FUZZ_CHECK(ByKey(again.parameters) == ByKey(file.parameters));
  return 0;
}
