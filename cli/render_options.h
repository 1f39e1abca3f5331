// The options of `persplot-cli render`, parsed and checked.
#pragma once

#include <string>
#include <vector>

#include "app/edit_fields.h"
#include "app/modern_render.h"
#include "cli/picture_output.h"

namespace persplot::cli {

// Which renderer draws the frames.
enum class Renderer {
  kClassic,  // exactly the desktop program's Start
  kModern,   // the surface evaluated once, drawn right from every side
};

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
  // The numeric fields the command line set, in option order; the fields
  // whose texts are worth a warning.
  std::vector<std::string EditFields::*> givenFields;
  // The output name of each frame.
  std::vector<std::string> frameNames;
};

// Parses `args` (after "render"). False with a usage message in `error`.
// With --help the rest is not checked.
bool ParseRenderOptions(const std::vector<std::string>& args,
                        RenderOptions& options, std::string& error);

}  // namespace persplot::cli
