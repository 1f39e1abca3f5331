/*
 * Ties the plot on screen to a file, and tells whether the two differ by comparing texts: the
 * current plot, written as a plot file without its size, against the text kept at the last open or
 * save. Open reads a file and hands its texts to the show function; SaveTo writes what the current
 * function returns. Both take over path, saved text, recent list and title only after they have
 * succeeded. The menu's ways to open a file pass through MayDiscard first, which may save on the
 * way.
 */
#include "gui/plot_document.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QWidget>

#include "app/plotfile/plot_file.h"
#include "app/options/surface_options.h"
#include "gui/message_presenter.h"
#include "gui/view_settings.h"

namespace persplot::gui {
namespace {

constexpr int kMostRecentFiles = 8;
const QString kFilter = QStringLiteral("Plot files (*.toml);;All files (*)");

}  // namespace

// The constructor already calls `current`, through ComparedText, so the caller must be able to
// describe its plot by then. The window's title at this moment becomes the base of all later
// titles.
PlotDocument::PlotDocument(QWidget* window, MessagePresenter& presenter,
                           Current current, Show show)
    : QObject(window),
      window_(window),
      presenter_(presenter),
      current_(std::move(current)),
      show_(std::move(show)),
      baseTitle_(window->windowTitle()) {
  askOpenPath = [this] {
    return QFileDialog::getOpenFileName(window_, tr("Open Plot"), QString(),
                                        kFilter);
  };
  askSavePath = [this] {
    QFileDialog dialog(window_, tr("Save Plot"), path_, kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("toml"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0)
                                              : QString();
  };

  menu_ = new QMenu(tr("&File"), window);
  openAction_ = menu_->addAction(tr("&Open..."));
  openAction_->setShortcut(QKeySequence::Open);
  recentMenu_ = menu_->addMenu(tr("Open &Recent"));
  menu_->addSeparator();
  saveAction_ = menu_->addAction(tr("&Save"));
  // Ctrl+S saves the picture, as it always did.
  saveAsAction_ = menu_->addAction(tr("Save &As..."));
  saveAsAction_->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  connect(openAction_, &QAction::triggered, this, &PlotDocument::OpenChosen);
  connect(saveAction_, &QAction::triggered, this, &PlotDocument::Save);
  connect(saveAsAction_, &QAction::triggered, this, &PlotDocument::SaveAs);
  FillRecentMenu();
  savedText_ = ComparedText();  // the initial plot counts as saved
  ShowTitle();
}

// The text for the disk, which unlike ComparedText keeps the picture's size.
QString PlotDocument::FileText() const {
  return QString::fromStdString(
      WritePlotFile(PlotFileOf(current_()), PlotFileKeys(),
                    SurfaceFileKeys()));
}

// The plot without the picture's size: resizing the window changes no plot.
QString PlotDocument::ComparedText() const {
  RenderTexts texts = current_();
  texts.given.erase("--size");
  return QString::fromStdString(
      WritePlotFile(PlotFileOf(texts), PlotFileKeys(),
                    SurfaceFileKeys()));
}

void PlotDocument::Refresh() {
  const bool modified = ComparedText() != savedText_;
  // The title is set again only when the mark changes, so frequent calls cost no more than the
  // comparison.
  if (modified == modified_) return;
  modified_ = modified;
  ShowTitle();
}

void PlotDocument::ShowTitle() {
  // The panel keeps its own caption until there is a file or a change.
  if (path_.isEmpty() && !modified_) {
    window_->setWindowTitle(baseTitle_);
  } else {
    const QString name = path_.isEmpty() ? tr("Untitled")
                                         : QFileInfo(path_).fileName();
    // Qt shows the placeholder [*] as the mark of changes while the window is set as modified, and
    // hides it otherwise. It has to be in the title before setWindowModified(true).
    window_->setWindowTitle(name + QStringLiteral("[*] - ") + baseTitle_);
  }
  window_->setWindowModified(modified_);
}

bool PlotDocument::Open(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    presenter_.ShowError(window_, tr("Open Plot"),
                         tr("Cannot read %1: %2").arg(path, file.errorString()));
    return false;
  }
  const std::string text = file.readAll().toStdString();
  PlotFile plot;
  std::string error;
  RenderTexts texts;
  texts.plotFile = path.toStdString();
  if (ReadPlotFile(text, PlotFileKeys(), plot, error,
                   SurfaceFileKeys())) {
    ApplyPlotFile(plot, texts);
    // The path and the saved text change only after the plot is shown, so after a failure the
    // document still belongs to its former file.
    if (show_(texts, error)) {
      path_ = path;
      // Taken from the screen and not from the text read, so a file with other spacing or key
      // order does not count as changed right after opening.
      savedText_ = ComparedText();
      modified_ = false;
      Remember(path);
      ShowTitle();
      emit opened();
      return true;
    }
    error = WithPlotFileLine(error, texts);
  } else {
    // The file could not be parsed, so the path is put before the reader's message; a plot that
    // parsed but could not be shown gets its message from WithPlotFileLine above.
    error = path.toStdString() + " " + error;
  }
  presenter_.ShowError(window_, tr("Open Plot"), QString::fromStdString(error));
  return false;
}

bool PlotDocument::SaveTo(const QString& path) {
  const QString text = FileText();
  // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
  // write leaves the old plot file whole.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 ||
      !file.commit()) {
    presenter_.ShowError(window_, tr("Save Plot"),
                         tr("Cannot write %1: %2").arg(path, file.errorString()));
    return false;
  }
  path_ = path;
  // Not the text just written: that one holds the size, and Refresh would then find a difference
  // at once.
  savedText_ = ComparedText();
  modified_ = false;
  Remember(path);
  ShowTitle();
  return true;
}

bool PlotDocument::Save() {
  return path_.isEmpty() ? SaveAs() : SaveTo(path_);
}

bool PlotDocument::SaveAs() {
  const QString path = askSavePath();
  // False also when the user cancels the dialog, which makes MayDiscard hold back the action that
  // was about to lose the changes.
  return !path.isEmpty() && SaveTo(path);
}

void PlotDocument::OpenChosen() {
  if (!MayDiscard()) return;
  const QString path = askOpenPath();
  if (!path.isEmpty()) Open(path);
}

bool PlotDocument::MayDiscard() {
  // The mark may be out of date, so the comparison is made anew before anything is decided by it.
  Refresh();
  if (!modified_) return true;
  using Answer = MessagePresenter::SaveAnswer;
  switch (presenter_.AskToSave(
      window_, tr("The plot has changes that are not saved. Save them?"))) {
    case Answer::kSave:
      // A save that failed or was cancelled does not permit discarding.
      return Save();
    case Answer::kDiscard:
      return true;
    case Answer::kCancel:
      break;
  }
  return false;
}

void PlotDocument::Remember(const QString& path) {
  QStringList recent = RememberedRecentFiles();
  // Absolute, so that a file opened by a relative path and again by its full one is listed once.
  // Removing it before prepending moves a known file to the top.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kMostRecentFiles) recent.removeLast();
  RememberRecentFiles(recent);
  FillRecentMenu();
}

void PlotDocument::FillRecentMenu() {
  // Built anew from the stored list each time, so the menu and the settings agree.
  recentMenu_->clear();
  const QStringList recent = RememberedRecentFiles();
  for (const QString& path : recent) {
    QAction* action = recentMenu_->addAction(QFileInfo(path).fileName());
    // The entry shows the bare file name; the full path tells apart files of the same name in
    // different folders.
    action->setToolTip(path);
    connect(action, &QAction::triggered, this, [this, path] {
      if (MayDiscard()) Open(path);
    });
  }
  recentMenu_->setEnabled(!recent.isEmpty());
}

}  // namespace persplot::gui
