// Plot files: a plot's settings as TOML, one key for each long option of
// `persplot-cli render` (without its "--"), the formula's parameters in a
// table [set]. Read and written through toml++; which keys exist, and
// whether each is a flag or takes a text, the caller says.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace persplot {

struct PlotKey {
  std::string_view name;  // "segm-x"
  bool flag;              // true or false; else a text
};

// One value of a plot file, as the option's text: a string as it stands,
// a whole number in decimal digits, a float in the shortest text that
// reads back to it; a flag's text is "true" or "false".
struct PlotEntry {
  std::string key;
  std::string text;
  int line = 0;  // counted from 1; 0 for an entry not read from a file
};

struct PlotFile {
  std::vector<PlotEntry> settings;    // in the file's order
  std::vector<PlotEntry> parameters;  // [set]: each parameter's value
  // [[surface]]: each surface's entries, in the file's order.
  std::vector<std::vector<PlotEntry>> surfaces;
};

// The name of the array of tables that lists the surfaces.
inline constexpr std::string_view kSurfaceTable = "surface";

// The name of the table that holds the parameters.
inline constexpr std::string_view kParameterTable = "set";

// Reads a plot file's text. False, with "line N: ..." in `error`, for text
// that is no TOML, a key that is not one of `keys` (or a table other than
// [set]), a value of the wrong type (a flag takes true or false, a text a
// string or a number; a parameter a number or a string) or a number that
// is no finite double.
// The keys a [[surface]] takes are `surfaceKeys`; without them there is
// no [[surface]].
bool ReadPlotFile(std::string_view text, std::span<const PlotKey> keys,
                  PlotFile& file, std::string& error,
                  std::span<const PlotKey> surfaceKeys = {});

// The plot file of `file`: a flag as a boolean, a text as a string, each
// parameter as a float when its text is a number that reads back to the
// same text, else as a string. Keys in the order given; each surface as a
// [[surface]] table, its keys in the order of `surfaceKeys`.
std::string WritePlotFile(const PlotFile& file, std::span<const PlotKey> keys,
                          std::span<const PlotKey> surfaceKeys = {});

}  // namespace persplot
