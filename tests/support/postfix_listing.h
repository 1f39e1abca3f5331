// A postfix program as readable text, for tests that compare programs.
#pragma once

#include <string>

#include "graph3d/expr/postfix_program.h"

namespace graph3d::test {

// The items before the first end marker, separated by blanks: "$v" for a
// number (shortest text that reads back as v), the variable letter, the
// operator character, "neg" for unary minus and the lower-case function
// name ("sin", "sqrt", "fa", ...). For example "-4*exp(-x^2-y^2)" lists as
// "$4 X $2 ^ neg Y $2 ^ - exp * neg". The modern language's comparisons
// list as their operator, its jumps as "if:+N" and "else:+N" (N slots
// further on) and "endif", an open parameter as "param:N" (its index).
std::string Listing(const PostfixProgram& program);

// Whether every slot from the first end marker on is an end marker with
// value 0 and at least the last slot is one.
bool EndsCleanly(const PostfixProgram& program);

}  // namespace graph3d::test
