// The options of `persplot-cli render`: one table of every option, the
// texts they carry, and those texts checked into what a render needs.
#pragma once

#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/intake/edit_fields.h"
#include "app/modern/look.h"
#include "app/picture/picture_format.h"
#include "app/picture/picture_size.h"
#include "app/renderer.h"

namespace persplot::cli {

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
  // The long names of the options given.
  std::set<std::string> given;
  // The arguments that are no options, in order.
  std::vector<std::string> positional;

  bool Given(const char* name) const { return given.count(name) != 0; }
};

// Where an option's value goes: a flag of RenderTexts, a text of
// RenderTexts, or an edit field's text.
using OptionTarget = std::variant<bool RenderTexts::*, std::string RenderTexts::*,
                                  std::string EditFields::*>;

enum class OptionKind {
  kFlag,   // no value
  kText,   // a value
  kField,  // a value: an edit field's text, read as the panel reads it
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
  std::string output;  // "-" for standard output
  PictureFormat format = PictureFormat::kPng;
  int frames = 1;
  double turn = 0.0;  // degrees added to --alfa from frame to frame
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

}  // namespace persplot::cli
