// The plot file behind the desktop program: the File menu (Open...,
// Save, Save As..., the recent files), the window title with the file's
// name and the mark of unsaved changes, and the question before changes
// are lost. What a plot is, and how one is shown, the control panel says
// through the two functions it hands over.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "app/options/render_options.h"

class QAction;
class QMenu;
class QWidget;

namespace persplot::gui {

class MessagePresenter;

class PlotDocument : public QObject {
  Q_OBJECT

 public:
  // The plot on screen as render's texts; and showing the texts of a plot
  // file, false with the reason in `error` when they cannot be shown.
  using Current = std::function<RenderTexts()>;
  using Show = std::function<bool(const RenderTexts&, std::string& error)>;

  // `window` carries the title and owns the dialogs.
  PlotDocument(QWidget* window, MessagePresenter& presenter, Current current,
               Show show);

  QMenu* Menu() const { return menu_; }
  QAction* OpenAction() const { return openAction_; }
  QAction* SaveAction() const { return saveAction_; }
  QAction* SaveAsAction() const { return saveAsAction_; }
  QMenu* RecentMenu() const { return recentMenu_; }
  QString Path() const { return path_; }

  // Reads and shows a plot file; a box says why it cannot. Does not ask
  // about unsaved changes (Open... does first).
  bool Open(const QString& path);
  // Writes the plot on screen to `path`, which then is the plot's file.
  bool SaveTo(const QString& path);
  // True when nothing unsaved would be lost, or the user chose to save
  // (and it was saved) or to discard it.
  bool MayDiscard();
  // Compares the plot on screen with the file: the title's mark.
  void Refresh();
  bool Modified() const { return modified_; }

  // The files the user is asked for, replaceable for tests: to open or to
  // save to (empty cancels). What to do with unsaved changes the
  // presenter asks.
  std::function<QString()> askOpenPath;
  std::function<QString()> askSavePath;

 signals:
  // A file was opened (its plot is on screen).
  void opened();

 private:
  void OpenChosen();
  bool Save();
  bool SaveAs();
  void Remember(const QString& path);
  void FillRecentMenu();
  void ShowTitle();
  QString FileText() const;
  QString ComparedText() const;

  QWidget* window_;
  MessagePresenter& presenter_;
  Current current_;
  Show show_;
  QString path_;
  QString savedText_;  // the plot as the file holds it, without its size
  bool modified_ = false;
  QString baseTitle_;
  QMenu* menu_;
  QMenu* recentMenu_;
  QAction* openAction_;
  QAction* saveAction_;
  QAction* saveAsAction_;
};

}  // namespace persplot::gui
