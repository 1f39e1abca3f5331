// Compiles a formula into a postfix program (shunting-yard).
#pragma once

#include <string>

#include "graph3d/expr/postfix_program.h"

namespace graph3d {

// Normalizes and compiles `formula` into `program` (all 256 slots). On
// success `errorText` is empty; otherwise it holds "Chybny vyraz" or
// "Chybne cislo" and `program` means nothing. A formula needing more than
// 255 items or 255 operator-stack entries is "Chybny vyraz".
void CompileExpression(const std::string& formula, std::string& errorText,
                       PostfixProgram& program);

}  // namespace graph3d
