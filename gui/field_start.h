// The control panel's fields are narrow (40 pixels): a number the program
// writes into one, or one the user leaves, is shown from its start, so
// that "-3.359709" reads "-3.35" rather than "359709".
#pragma once

class QLineEdit;

namespace persplot::gui {

// From now on, `edit` shows its text from the first character whenever it
// is not being typed in.
void ShowTextFromStart(QLineEdit* edit);

}  // namespace persplot::gui
