#include "gui/message_presenter.h"

#include <QMessageBox>

namespace persplot::gui {

void MessageBoxPresenter::ShowError(QWidget* parent, const QString& title,
                                    const QString& message,
                                    const QString& detail) {
  QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok,
                  parent);
  box.setInformativeText(detail);
  box.exec();
}

}  // namespace persplot::gui
