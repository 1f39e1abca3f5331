// How the desktop program shows its error boxes. The program uses modal
// message boxes; tests substitute a presenter that records the messages,
// so that no box blocks them.
#pragma once

#include <QString>

class QWidget;

namespace persplot::gui {

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // A modal error box over `parent` with the message, a line under it that
  // explains it (`detail`, may be empty) and the single button OK; returns
  // when the user has closed it.
  virtual void ShowError(QWidget* parent, const QString& title,
                         const QString& message,
                         const QString& detail = QString()) = 0;

  enum class SaveAnswer { kSave, kDiscard, kCancel };
  // Asks what to do with unsaved changes that are about to be lost. This
  // one discards them without asking, so that tests and benchmarks never
  // block; the real presenter asks.
  virtual SaveAnswer AskToSave(QWidget* /*parent*/,
                               const QString& /*question*/) {
    return SaveAnswer::kDiscard;
  }
};

// The real thing: a critical QMessageBox with one OK button; a question
// with Save, Discard and Cancel.
class MessageBoxPresenter : public MessagePresenter {
 public:
  void ShowError(QWidget* parent, const QString& title, const QString& message,
                 const QString& detail) override;
  SaveAnswer AskToSave(QWidget* parent, const QString& question) override;
};

}  // namespace persplot::gui
