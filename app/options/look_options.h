// The options of `render` that set the modern picture's light and
// background: --shading, --ambient, --specular, --light, --background.
#pragma once

#include <string>

#include "app/modern/look.h"
#include "app/picture/picture_format.h"

namespace persplot {

struct RenderTexts;

// Reads the light and background options given into `look`. False with a
// usage message in `error` when one is malformed, or given without
// --modern.
bool ReadLookTexts(const RenderTexts& texts, ModernLook& look,
                   std::string& error);

// The texts of the shading, the light and the background of `look`, as
// given: what a plot file of the desktop program's picture holds.
void WriteLookTexts(const ModernLook& look, RenderTexts& texts);

// False with a usage message when the look asks for what a picture of
// `format` cannot hold: a transparent background needs a file with alpha.
bool LookFitsFormat(const ModernLook& look, PictureFormat format,
                    std::string& error);

}  // namespace persplot
