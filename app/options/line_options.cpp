/*
 * Translates between the texts of the line options and the SurfaceLines settings they stand for,
 * in both directions. A contour text is tried first as a plain count and then as a list of levels,
 * and reading one form clears the other. The written form is chosen so that reading it back picks
 * the same form again.
 */
#include "app/options/line_options.h"

#include <optional>
#include <string_view>

#include "app/intake/number_text.h"
#include "app/options/render_options.h"

namespace persplot {
namespace {

// More levels or mesh lines than a picture has pixels to show them apart.
constexpr int kMostLines = 1000;

// A whole number from 1 to kMostLines in plain digits.
std::optional<int> ParseCount(std::string_view text) {
  // Four digits are enough for 1000 and keep the sum far inside an int. Leading zeros count
  // towards the length: "0005" is 5, "00005" is an error.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMostLines) return std::nullopt;
  return value;
}

// Finite numbers apart by commas, at most kMostLines of them; a trailing
// comma is allowed, so that a single level can be told from a count.
bool ParseLevels(std::string_view text, std::vector<double>& levels) {
  levels.clear();
  if (!text.empty() && text.back() == ',') text.remove_suffix(1);
  while (true) {
    const std::size_t comma = text.find(',');
    const std::optional<double> value =
        ParseNumberInRange(text.substr(0, comma));
    // The size is tested before the push, so the 1001st level fails. The levels read up to a
    // failure stay in the vector.
    if (!value || levels.size() == kMostLines) return false;
    levels.push_back(*value);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

bool ReadContours(const std::string& text, SurfaceLines& lines) {
  if (const std::optional<int> count = ParseCount(text)) {
    lines.contourCount = *count;
    lines.contourLevels.clear();
    return true;
  }
  lines.contourCount = 0;
  // A text without a comma can only be a count, and ParseCount has already turned it down: "2000"
  // is an error, not one level at 2000.
  return text.find(',') != std::string::npos &&
         ParseLevels(text, lines.contourLevels);
}

}  // namespace

bool ReadLineTexts(const RenderTexts& texts, SurfaceLines& lines,
                   std::string& error) {
  if (!texts.ModernOnly({"--contours", "--contours-base", "--mesh"}, error)) {
    return false;
  }
  if (!texts.modern) return true;
  if (texts.Given("--contours") && !ReadContours(texts.contours, lines)) {
    error = "--contours must be N, a whole number from 1 to 1000, or levels "
            "L1,L2,... apart by commas (one level as L,): " + texts.contours;
    return false;
  }
  lines.contourBase = texts.contoursBase;
  if (texts.Given("--mesh")) {
    const std::optional<int> count = ParseCount(texts.mesh);
    if (!count) {
      error = "--mesh must be a whole number from 1 to 1000: " + texts.mesh;
      return false;
    }
    lines.mesh = *count;
  }
  return true;
}

void WriteLineTexts(const SurfaceLines& lines, RenderTexts& texts) {
  if (lines.contourCount > 0) {
    texts.contours = std::to_string(lines.contourCount);
    texts.given.insert("--contours");
  } else if (!lines.contourLevels.empty()) {
    texts.contours.clear();
    for (const double level : lines.contourLevels) {
      texts.contours += ShortestText(level) + ",";
    }
    // One level keeps its comma, because "5" would be read back as five contours and "5," as the
    // level 5. Levels 1 and 2 become "1,2".
    if (lines.contourLevels.size() > 1) texts.contours.pop_back();
    texts.given.insert("--contours");
  }
  // Given without contours, the base flag would just earn the warning that it projects nothing.
  if (lines.Contours() && lines.contourBase) {
    texts.contoursBase = true;
    texts.given.insert("--contours-base");
  }
  if (lines.mesh > 0) {
    texts.mesh = std::to_string(lines.mesh);
    texts.given.insert("--mesh");
  }
}

}  // namespace persplot
