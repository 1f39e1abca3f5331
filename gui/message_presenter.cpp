/*
 * Shows the program's messages and questions as modal Qt boxes, so each call blocks until the user
 * has answered.
 */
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

MessagePresenter::SaveAnswer MessageBoxPresenter::AskToSave(
    QWidget* parent, const QString& question) {
  const auto button = QMessageBox::question(
      parent, QObject::tr("Unsaved Changes"), question,
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
      QMessageBox::Save);
  // Escape and the window's close button count as Cancel, because the box has a Cancel button; an
  // unanswered question therefore never discards anything.
  return button == QMessageBox::Save      ? SaveAnswer::kSave
         : button == QMessageBox::Discard ? SaveAnswer::kDiscard
                                          : SaveAnswer::kCancel;
}

}  // namespace persplot::gui
