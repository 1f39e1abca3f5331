// What a screen reader finds in the program's two windows: each is a frame
// (the control panel too, which is a plain widget; docked, a pane), and
// only the controls on screen are in them: the classic picture's hidden
// menu bar, status line and dock are not laid over its picture.
#pragma once

namespace persplot::gui {

// Once per program, before the windows are first asked for.
void InstallWindowAccessibility();

}  // namespace persplot::gui
