/*
 * Moves the picture's title and axis names between the options' texts and the modern look, in both
 * directions through one table. ReadWordTexts validates each given word and stores it in the look;
 * WriteWordTexts records the words that differ from a default look and marks them as given, which
 * ReadWordTexts goes by. A new word option needs only a row in the table, besides its members.
 */
#include "app/options/text_options.h"

#include <cstdint>
#include <string_view>

#include "app/options/render_options.h"

namespace persplot {
namespace {

// The option of each word and where its text lies, in the look and in the
// options' texts.
struct WordOption {
  const char* name;
  std::string RenderTexts::*text;
  // Returns a mutable reference, so one accessor serves for both storing and comparing.
  std::string& (*inLook)(ModernLook&);
};

constexpr WordOption kWordOptions[] = {
    {"--title", &RenderTexts::title,
     [](ModernLook& look) -> std::string& { return look.texts.title; }},
    {"--xlabel", &RenderTexts::xlabel,
     [](ModernLook& look) -> std::string& { return look.texts.axisNames[0]; }},
    {"--ylabel", &RenderTexts::ylabel,
     [](ModernLook& look) -> std::string& { return look.texts.axisNames[1]; }},
    {"--zlabel", &RenderTexts::zlabel,
     [](ModernLook& look) -> std::string& { return look.texts.axisNames[2]; }},
};

// Well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF)
// without control characters: one line a font can draw.
bool IsLineOfText(std::string_view text) {
  std::size_t k = 0;
  while (k < text.size()) {
    const auto lead = static_cast<unsigned char>(text[k]);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7f) return false;
      ++k;
      continue;
    }
    int more = 0;
    std::uint32_t code = 0;
    // 0xc0 and 0xc1 are left out because they could only start overlong forms of codes below 0x80.
    if (lead >= 0xc2 && lead <= 0xdf) {
      more = 1;
      code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      more = 2;
      code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      more = 3;
      code = lead & 0x07u;
    } else {
      return false;
    }
    // The lead byte and `more` others must remain: a lone 0xc3 at the end leaves 1 <= 1 and is
    // refused before any read past the text.
    if (text.size() - k <= static_cast<std::size_t>(more)) return false;
    for (int m = 1; m <= more; ++m) {
      const auto next = static_cast<unsigned char>(text[k + m]);
      if ((next & 0xc0) != 0x80) return false;
      // Each following byte adds six bits: 0xc3 0xa9 gives 3 << 6 | 0x29 = 0xe9.
      code = (code << 6) | (next & 0x3fu);
    }
    // Indexed by the count of following bytes. 0xe0 0x80 0x80 decodes to 0, below 0x800, and is
    // refused as overlong; the last range refuses the control characters 0x80 to 0x9f.
    const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[more] || code > 0x10ffff ||
        (code >= 0xd800 && code <= 0xdfff) || (code >= 0x80 && code < 0xa0)) {
      return false;
    }
    k += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

}  // namespace

bool ReadWordTexts(const RenderTexts& texts, ModernLook& look,
                   std::string& error) {
  for (const WordOption& option : kWordOptions) {
    if (!texts.Given(option.name)) continue;
    if (!texts.modern) {
      error = std::string(option.name) + " needs --modern";
      return false;
    }
    const std::string& text = texts.*option.text;
    if (!IsLineOfText(text)) {
      error = std::string(option.name) +
              " must be one line of UTF-8 text, without control characters";
      return false;
    }
    // Words stored before a later one fails stay in the look.
    option.inLook(look) = text;
  }
  return true;
}

void WriteWordTexts(const ModernLook& look, RenderTexts& texts) {
  for (const WordOption& option : kWordOptions) {
    // A copy, because the accessor takes a non-const look.
    ModernLook given = look;
    ModernLook plain;
    if (option.inLook(given) == option.inLook(plain)) continue;
    texts.*option.text = option.inLook(given);
    // Without this mark ReadWordTexts would skip the text. texts.modern is not set here, though
    // reading the words back requires it.
    texts.given.insert(option.name);
  }
}

}  // namespace persplot
