// The options of `render` that put words into the modern picture: --title
// above it, --xlabel, --ylabel and --zlabel naming the axes.
#pragma once

#include <string>

#include "app/modern/look.h"

namespace persplot {

struct RenderTexts;

// Reads the words given into look.texts. False with a usage message in
// `error` when one is not a line of UTF-8 text, or is given without
// --modern.
bool ReadWordTexts(const RenderTexts& texts, ModernLook& look,
                   std::string& error);

// The texts of the words of `look` that differ from the picture's own, as
// given: what a plot file of the desktop program's picture holds.
void WriteWordTexts(const ModernLook& look, RenderTexts& texts);

}  // namespace persplot
