// The desktop program's help: the formula language, the mouse and the keys.
#pragma once

#include <QString>

namespace persplot::gui {

// As HTML, for the help window.
QString HelpHtml();

}  // namespace persplot::gui
