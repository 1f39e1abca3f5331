#include "gui/field_start.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>

namespace persplot::gui {
namespace {

// Moves the cursor, and with it the view, to the start when the user
// leaves the field; not for its context menu or a visit to another window,
// after which the typing goes on where it was.
class FocusOutToStart : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason &&
        reason != Qt::ActiveWindowFocusReason) {
      static_cast<QLineEdit*>(watched)->setCursorPosition(0);
    }
    return false;
  }
};

}  // namespace

void ShowTextFromStart(QLineEdit* edit) {
  // setText puts the cursor at the end; a field being typed in keeps it.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
    if (!edit->hasFocus()) edit->setCursorPosition(0);
  });
  edit->installEventFilter(new FocusOutToStart(edit));
}

}  // namespace persplot::gui
