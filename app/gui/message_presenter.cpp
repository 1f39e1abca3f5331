/*
 * Shows an error in a modal box, so ShowError returns only once the box is closed.
 */
#include "app/gui/message_presenter.h"

#include <QMessageBox>

namespace persplot::gui {

void MessageBoxPresenter::ShowError(QWidget* parent, const QString& title,
                                    const QString& message) {
  QMessageBox::critical(parent, title, message, QMessageBox::Ok);
}

}  // namespace persplot::gui
