#include "cli/message_text.h"

namespace persplot::cli {
std::string Shortened(std::string_view text, std::size_t longest) {
  if (text.size() <= longest) return std::string(text);
  // Room for "… (123456 bytes)".
  std::size_t kept = longest > 20 ? longest - 18 : longest;
  // Back to the start of a character.
  while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) {
    --kept;
  }
  return std::string(text.substr(0, kept)) + "… (" +
         std::to_string(text.size()) + " bytes)";
}

}  // namespace persplot::cli
