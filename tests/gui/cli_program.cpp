#include "tests/gui/cli_program.h"

namespace persplot::gui::testing {

// The path is the one thing a test file would hold of this build's folder:
// kept here, so that every other file compiles to the same object in any
// clone, and is found in the compiler cache.
const char* CliProgram() { return PERSPLOT_CLI; }

}  // namespace persplot::gui::testing
