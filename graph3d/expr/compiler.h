// Compiles a formula into a postfix program (shunting-yard).
#pragma once

#include <string>

#include "graph3d/expr/postfix_program.h"

namespace graph3d {

struct Token {
  bool found = false;    // false past the end of the text
  unsigned char kind = 0;  // "$" number, "#" bad number, else the character
  double value = 0.0;    // numbers only
  int length = 0;        // numbers only: characters of the number's run
};

// The token of the encoded text at `position`, counted from 1. A number's
// value too large for a double is the overflow fault.
Token ReadToken(const std::string& encoded, int position);

// Normalizes and compiles `formula` into `program` (all 256 slots). On
// success `errorText` is empty; otherwise it holds "Chybny vyraz" or
// "Chybne cislo" and `program` means nothing. A formula needing more than
// 255 items or 255 operator-stack entries is "Chybny vyraz".
void CompileExpression(const std::string& formula, std::string& errorText,
                       PostfixProgram& program);

}  // namespace graph3d
