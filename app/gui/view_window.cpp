/*
 * Shows the frame buffer in an image control inside a panel and exports it as a file or to the
 * clipboard. Panel and image follow the window's size until SetupImage clears aligned_ and gives
 * them a fixed one. The control and both exports use the same draw_.Image, so an export holds the
 * whole buffer, however much of it the window shows.
 */
#include "app/gui/view_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeySequence>
#include <utility>

#include "app/gui/image_view.h"
#include "app/gui/message_presenter.h"
#include "app/gui/picture_export.h"
#include "graph3d/draw3d_image.h"

namespace persplot::gui {

ViewWindow::ViewWindow(MessagePresenter& presenter)
    : QWidget(nullptr), presenter_(presenter) {
  setObjectName(QStringLiteral("Draw3D"));
  setWindowTitle(QStringLiteral("3-D View Window "));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  panel_ = new QFrame(this);
  panel_->setObjectName(QStringLiteral("Panel"));
  panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel_->setLineWidth(1);
  image_ = new ImageView(draw_.Image, panel_);
  image_->setObjectName(QStringLiteral("Image"));
  resize(graph3d::kClassicPictureSize, graph3d::kClassicPictureSize);
  // Qt delivers a hidden widget's resize event only when it is shown, so the children are placed
  // here directly.
  AlignToClient();
  CreateActions();
}

void ViewWindow::CreateActions() {
  auto* save = new QAction(tr("Save Picture as PNG..."), this);
  save->setShortcut(QKeySequence::Save);
  connect(save, &QAction::triggered, this, &ViewWindow::SavePicture);
  auto* copy = new QAction(tr("Copy Picture"), this);
  copy->setShortcut(QKeySequence::Copy);
  connect(copy, &QAction::triggered, this, &ViewWindow::CopyPicture);
  addAction(save);
  addAction(copy);
  // With this policy the menu is built from the widget's own action list, so the two addAction
  // calls supply the menu as well as the shortcuts.
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ViewWindow::AlignToClient() {
  panel_->setGeometry(rect());
  // The contents lie inside the frame line: a 300 by 200 window gives a 298 by 198 image at (1,
  // 1).
  image_->setGeometry(panel_->contentsRect());
}

void ViewWindow::SetupImage(std::int32_t width, std::int32_t height) {
  aligned_ = false;
  panel_->resize(width, height);
  graph3d::SetupImage(draw_, width, height);
  image_->resize(width, height);  // keeps its place one pixel inside
  image_->show();
}

void ViewWindow::RepaintImage() { image_->repaint(); }

void ViewWindow::SetSavePathPrompt(std::function<QString()> prompt) {
  savePathPrompt_ = std::move(prompt);
}

QString ViewWindow::AskSavePath() {
  if (savePathPrompt_) return savePathPrompt_();
  return QFileDialog::getSaveFileName(this, tr("Save Picture"),
                                      QStringLiteral("persplot.png"),
                                      tr("PNG images (*.png)"));
}

void ViewWindow::SavePicture() {
  QString path = AskSavePath();
  if (path.isEmpty()) return;
  // "plot" becomes "plot.png", while "plot.v2" already has a suffix and stays as typed.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
  QString error;
  if (!SavePicturePng(draw_.Image, path, error)) {
    // The two-argument arg() fills both places in one pass, so a "%2" within the path is not
    // replaced by the error text.
    presenter_.ShowError(
        this, tr("Save Picture"),
        tr("The picture could not be saved to %1:\n%2").arg(path, error));
  }
}

void ViewWindow::CopyPicture() { CopyPictureToClipboard(draw_.Image); }

void ViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (aligned_) AlignToClient();
}

void ViewWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  // The signal goes out while the event is still being handled, before Qt hides the window.
  emit closed();
}

}  // namespace persplot::gui
