// The options of `persplot-cli render`: one table of every option, the
// texts they carry, and those texts checked into what a render needs.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/intake/edit_fields.h"
#include "app/intake/surface_list.h"
#include "app/modern/look.h"
#include "app/modern/modern_aim.h"
#include "app/plotfile/plot_file.h"
#include "app/picture/picture_format.h"
#include "app/picture/picture_size.h"
#include "app/renderer.h"
#include "graph3d/expr/modern_compiler.h"

namespace persplot {

// What the options of `render` carry, as written: a flag is set or not, an
// option with a value holds its text verbatim. The fields start at the
// control panel's initial texts, the other texts empty.
struct RenderTexts {
  EditFields fields;
  bool edges = false;
  bool fixY2 = false;
  bool strict = false;
  bool modern = false;
  bool fit = false;
  bool axes = false;
  bool help = false;
  std::string size;
  std::string supersample;
  std::string colour;
  std::string palette;
  std::string output;
  std::string format;
  std::string frames;
  std::string turn;
  // The modern picture's box and frame.
  std::string box;
  std::string target;
  std::string zoom;
  std::string pan;
  std::string zlim;
  bool ortho = false;
  // The modern picture's light and background.
  std::string shading;
  std::string ambient;
  std::string specular;
  std::string light;
  std::string background;
  // Lines on the modern surface.
  std::string contours;
  bool contoursBase = false;
  std::string mesh;
  // The modern picture's title and the axes' names.
  std::string title;
  std::string xlabel;
  std::string ylabel;
  std::string zlabel;
  std::string animate;
  std::vector<std::string> sets;  // "NAME=VALUE", each --set in turn
  // Several and parametric surfaces: every --formula given (the field
  // holds the last), each --parametric, --u and --v, and a plot file's
  // list of surfaces.
  std::vector<std::string> formulas;
  std::vector<std::string> parametrics;
  std::string u;
  std::string v;
  std::vector<SurfaceTexts> surfaces;
  std::string surfaceProblem;  // in the plot file's [[surface]]
  // The long names of the options given.
  std::set<std::string> given;
  // The arguments that are no options, in order.
  std::vector<std::string> positional;
  // The plot file the texts were read from (empty for none), and the line
  // of each option's key there that the command line left standing.
  std::string plotFile;
  std::map<std::string, int> fileLines;
  std::vector<int> setLines;  // of the first sets, those of its [set]

  bool Given(const char* name) const { return given.count(name) != 0; }
  // False, with "NAME needs --modern" in `error`, where the picture is the
  // classic one and the first of `names` given is NAME.
  bool ModernOnly(std::initializer_list<const char*> names,
                  std::string& error) const {
    if (modern) return true;
    for (const char* name : names) {
      if (Given(name)) {
        error = std::string(name) + " needs --modern";
        return false;
      }
    }
    return true;
  }
};

// Where an option's value goes: a flag of RenderTexts, a text of
// RenderTexts, an edit field's text, or a list of texts of RenderTexts.
using OptionTarget =
    std::variant<bool RenderTexts::*, std::string RenderTexts::*,
                 std::string EditFields::*,
                 std::vector<std::string> RenderTexts::*>;

enum class OptionKind {
  kFlag,   // no value
  kText,   // a value
  kField,  // a value: an edit field's text, read as the panel reads it
  kList,   // a value, and the option may be given again
};

struct RenderOption {
  const char* name;   // the long name, "--edges"
  const char* alias;  // another name for it ("--color", "-o"), or nullptr
  OptionTarget target;

  OptionKind Kind() const;
};

// Every option of `render`, each once: the field options in the order of
// the field table, then the others. A new option is a member of
// RenderTexts, a row here and its reading in ParseRenderOptions.
std::span<const RenderOption> RenderOptionTable();

// Which renderer draws the frames, and how, after the checks.
struct RenderOptions {
  EditFields fields;  // the texts as given, the panel's initial texts else
  bool edges = false;
  bool fixY2 = false;
  // Refuse, as a usage error, what is otherwise only warned about: a field
  // text that is not a plain number. The modern renderer also ends with
  // status 1 or 2 on undefined points.
  bool strict = false;
  Renderer renderer = Renderer::kClassic;
  PictureSize size;     // --size, for both renderers
  bool fit = false;     // modern only
  // Modern only: the edges (from --edges), supersampling, the axes box,
  // colouring and palette.
  ModernLook look;
  // Modern only: the box, the aim, the heights, zoom and pan. Its window
  // is left empty: `pictureWindow` says the fields' window is shown.
  ModernAim aim;
  // The Scale fields given (or fitted, or y2 fixed): the picture shows
  // their window, as before the box.
  bool pictureWindow = false;
  std::string output;  // "-" for standard output
  PictureFormat format = PictureFormat::kPng;
  int frames = 1;
  double turn = 0.0;  // degrees added to --alfa from frame to frame
  // The modern formula's parameters (--set), and their names in the order
  // given.
  graph3d::ParameterValues parameters;
  std::vector<std::string> parameterNames;
  // Modern only: the surfaces when they are several or parametric (drawn
  // as one mesh), with the ranges of u and v they fall back on; empty for
  // the one explicit surface of the fields.
  std::vector<SurfaceTexts> surfaces;
  std::string u = kDefaultParameterRange;
  std::string v = kDefaultParameterRange;
  // --animate=NAME:FROM:TO: the parameter's value goes from FROM in the
  // first frame to TO in the last.
  struct Animation {
    std::string name;
    double from = 0.0;
    double to = 0.0;
  };
  std::optional<Animation> animation;
  bool help = false;
  // The numeric fields the command line set, in the field table's order;
  // the fields whose texts are worth a warning.
  std::vector<std::string EditFields::*> givenFields;
  // The output name of each frame.
  std::vector<std::string> frameNames;
  // A warning for each option given that changes nothing in this render.
  std::vector<std::string> idleOptions;
};

// Reads `args` (after "render") into `texts` by the table. False with a
// usage message in `error` on an unknown option, a missing value or a
// value given to a flag.
bool ParseRenderArguments(const std::vector<std::string>& args,
                          RenderTexts& texts, std::string& error);

// Checks the texts and turns them into options. False with a usage message
// in `error`. With --help the rest is not checked.
bool ReadRenderTexts(const RenderTexts& texts, RenderOptions& options,
                     std::string& error);

// Both of the above.
bool ParseRenderOptions(const std::vector<std::string>& args,
                        RenderOptions& options, std::string& error);

// What ReadRenderTexts checks of the picture alone (no output, no frames),
// for a front end that shows the picture rather than writing it.
bool ReadPictureTexts(const RenderTexts& texts, RenderOptions& options,
                      std::string& error);

// The keys of a plot file: every long option of `render` that can describe
// a plot (all but --help and --set, whose values form the table [set]),
// named without "--".
std::span<const PlotKey> PlotFileKeys();

// Sets the texts from a plot file's entries, as the options of the same
// names would (a flag's "false" leaves it unset), and remembers each key's
// line. The parameters become --set texts.
void ApplyPlotFile(const PlotFile& file, RenderTexts& texts);

// The plot file of `texts`: each option given, and the parameters.
PlotFile PlotFileOf(const RenderTexts& texts);

// `message` with the plot file's name and line of the first option it
// names that the file set, when there is one: "plot.toml line 4: key
// 'colour': ...".
std::string WithPlotFileLine(const std::string& message,
                             const RenderTexts& texts);

}  // namespace persplot
