// The options of `render` that draw lines on the modern surface:
// --contours, --contours-base and --mesh.
#pragma once

#include <string>

#include "app/modern/surface_lines.h"

namespace persplot {

struct RenderTexts;

// Reads the line options given into `lines`. False with a usage message in
// `error` when one is malformed, or given without --modern.
bool ReadLineTexts(const RenderTexts& texts, SurfaceLines& lines,
                   std::string& error);

// The texts of the lines asked for, as given: what a plot file of the
// desktop program's picture holds. Lines not drawn leave their options
// unset.
void WriteLineTexts(const SurfaceLines& lines, RenderTexts& texts);

}  // namespace persplot
