// Where the tests find persplot-cli, whose pictures the desktop program's
// must match.
#pragma once

namespace persplot::gui::testing {

// The path of the persplot-cli built beside these tests.
const char* CliProgram();

}  // namespace persplot::gui::testing
