// Values quoted in the command line's messages: a long one is cut, so that
// a message stays one line whatever was typed.
#pragma once

#include <string>
#include <string_view>

namespace persplot::cli {

// `text` as it stands when it is at most `longest` bytes long; else the
// start of it (not cutting a UTF-8 character), "…" and how long it was,
// within about `longest` bytes.
std::string Shortened(std::string_view text, std::size_t longest = 60);

}  // namespace persplot::cli
