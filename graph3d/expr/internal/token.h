// The compiler's token reader (internal to expr/; the tests include it).
#pragma once

#include <string>

namespace graph3d {

struct Token {
  bool found = false;      // false past the end of the text
  unsigned char kind = 0;  // "$" number, "#" bad number, else the character
  double value = 0.0;      // numbers only
  int length = 0;          // numbers only: characters of the number's run
};

// The token of the encoded text at `position`, counted from 1. A number's
// value too large for a double is the overflow fault.
Token ReadToken(const std::string& encoded, int position);

}  // namespace graph3d
