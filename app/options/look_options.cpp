/*
 * Translates the light and background options between their texts and a ModernLook, and checks the
 * finished look against the file format. Reading changes just the settings whose options were
 * given, so the others keep what the caller put in the look. It stops at the first malformed text,
 * with the earlier settings already stored.
 */
#include "app/options/look_options.h"

#include <optional>

#include "app/intake/number_text.h"
#include "app/options/render_options.h"
#include "graph3d/fault.h"

namespace persplot {
namespace {

// A share from 0 to 1, written as a plain number.
bool ParseShare(const std::string& text, double& share) {
  std::optional<double> value;
  try {
    // A number beyond a double's range arrives as an exception; catching it here turns it into the
    // caller's usage message.
    value = ParseWellFormedNumber(text);
  } catch (const graph3d::FloatingPointFault&) {
    return false;
  }
  // The range test is negated so that a NaN, which fails both comparisons, is turned down as well.
  // 0 and 1 themselves pass.
  if (!value || !(*value >= 0.0 && *value <= 1.0)) return false;
  share = *value;
  return true;
}

}  // namespace

bool ReadLookTexts(const RenderTexts& texts, ModernLook& look,
                   std::string& error) {
  if (!texts.ModernOnly(
          {"--shading", "--ambient", "--specular", "--light", "--background"},
          error)) {
    return false;
  }
  // ModernOnly has passed, so without --modern none of these options was given and there is
  // nothing to read.
  if (!texts.modern) return true;
  if (texts.Given("--shading")) {
    if (texts.shading == "smooth") {
      look.shading = Shading::kSmooth;
    } else if (texts.shading == "flat") {
      look.shading = Shading::kFlat;
    } else {
      error = "--shading must be smooth or flat: " + texts.shading;
      return false;
    }
  }
  if (texts.Given("--ambient") &&
      !ParseShare(texts.ambient, look.lighting.ambient)) {
    error = "--ambient must be a number from 0 to 1: " + texts.ambient;
    return false;
  }
  if (texts.Given("--specular") &&
      !ParseShare(texts.specular, look.lighting.specular)) {
    error = "--specular must be a number from 0 to 1: " + texts.specular;
    return false;
  }
  if (texts.Given("--light")) {
    if (texts.light == "camera") {
      look.headLight = true;
    } else if (texts.light == "angles") {
      look.headLight = false;
    } else {
      error = "--light must be angles or camera: " + texts.light;
      return false;
    }
  }
  if (texts.Given("--background")) {
    const std::optional<Background> background =
        BackgroundNamed(texts.background);
    if (!background) {
      error = "--background must be white, none, classic or #rrggbb: " +
              texts.background;
      return false;
    }
    look.background = *background;
  }
  return true;
}

void WriteLookTexts(const ModernLook& look, RenderTexts& texts) {
  texts.shading = look.shading == Shading::kFlat ? "flat" : "smooth";
  texts.light = look.headLight ? "camera" : "angles";
  texts.background = BackgroundName(look.background);
  // ReadLookTexts asks Given before it looks at a text, so a text stored without its name here
  // would be ignored when read back.
  for (const char* name : {"--shading", "--light", "--background"}) {
    texts.given.insert(name);
  }
}

bool LookFitsFormat(const ModernLook& look, PictureFormat format,
                    std::string& error) {
  if (look.background.transparent && format == PictureFormat::kPpm) {
    error = "--background=none needs a PNG, SVG or PDF file: a PPM has no "
            "alpha";
    return false;
  }
  return true;
}

}  // namespace persplot
