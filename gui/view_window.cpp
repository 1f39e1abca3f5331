#include "gui/view_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeySequence>
#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>
#include <utility>

#include "graph3d/draw3d.h"
#include "gui/image_view.h"
#include "gui/message_presenter.h"
#include "gui/picture_export.h"

namespace persplot::gui {
namespace {

const char* const kClassicCaption = "z=f(x,y) - Constant Shading";
const char* const kModernCaption = "z=f(x,y) - Modern Picture";

QAction* Separator(QObject* parent) {
  auto* separator = new QAction(parent);
  separator->setSeparator(true);
  return separator;
}

}  // namespace

ViewWindow::ViewWindow(MessagePresenter& presenter)
    : QMainWindow(nullptr), presenter_(presenter) {
  setObjectName(QStringLiteral("Draw3D"));
  setWindowTitle(QStringLiteral("3-D View Window "));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("Client"));
  setCentralWidget(client_);
  panel_ = new QFrame(client_);
  panel_->setObjectName(QStringLiteral("Panel"));
  panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel_->setLineWidth(1);
  image_ = new ImageView(panel_);
  image_->setObjectName(QStringLiteral("Image"));
  CreateActions();
  CreateMenus();
  menuBar()->hide();
  statusBar()->hide();
  resize(graph3d::kClassicPictureSize, graph3d::kClassicPictureSize);
  AlignToClient();
}

void ViewWindow::CreateActions() {
  auto* pictures = new QActionGroup(this);
  classicAction_ = new QAction(tr("&Classic Picture"), pictures);
  classicAction_->setCheckable(true);
  classicAction_->setChecked(true);
  modernAction_ = new QAction(tr("&Modern Picture"), pictures);
  modernAction_->setCheckable(true);
  fitAction_ = new QAction(tr("&Fit Picture"), this);
  fitAction_->setShortcut(Qt::CTRL | Qt::Key_F);
  resetViewAction_ = new QAction(tr("&Reset View"), this);
  resetViewAction_->setShortcut(Qt::CTRL | Qt::Key_R);
  saveAction_ = new QAction(tr("&Save Picture..."), this);
  saveAction_->setShortcut(QKeySequence::Save);
  connect(saveAction_, &QAction::triggered, this, &ViewWindow::SavePicture);
  copyAction_ = new QAction(tr("&Copy"), this);
  copyAction_->setShortcut(QKeySequence::Copy);
  connect(copyAction_, &QAction::triggered, this, &ViewWindow::CopyPicture);
  showPanelAction_ = new QAction(tr("Show Control &Panel"), this);
  showPanelAction_->setShortcut(Qt::CTRL | Qt::Key_P);
  helpAction_ = new QAction(tr("&Help"), this);
  helpAction_->setShortcut(QKeySequence(Qt::Key_F1));
  helpAction_->setShortcutContext(Qt::ApplicationShortcut);
  quitAction_ = new QAction(tr("&Quit"), this);
  quitAction_->setShortcut(Qt::CTRL | Qt::Key_Q);
  quitAction_->setShortcutContext(Qt::ApplicationShortcut);

  // The context menu lists them all; their shortcuts work without a menu
  // bar because they belong to the window.
  addActions({classicAction_, modernAction_, Separator(this), fitAction_,
              resetViewAction_, Separator(this), saveAction_, copyAction_,
              Separator(this), showPanelAction_, helpAction_, Separator(this),
              quitAction_});
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ViewWindow::CreateMenus() {
  QMenu* picture = menuBar()->addMenu(tr("&Picture"));
  picture->addActions({classicAction_, modernAction_});
  picture->addSeparator();
  picture->addActions({fitAction_, resetViewAction_});
  picture->addSeparator();
  picture->addActions({saveAction_, copyAction_});
  picture->addSeparator();
  picture->addAction(quitAction_);
  menuBar()->addMenu(tr("&Window"))->addAction(showPanelAction_);
  menuBar()->addMenu(tr("&Help"))->addAction(helpAction_);
}

const QImage& ViewWindow::Picture() const { return image_->Picture(); }

void ViewWindow::SetPicture(const QImage& picture) {
  image_->SetPicture(picture);
}

void ViewWindow::AlignToClient() {
  panel_->setGeometry(client_->rect());
  image_->setGeometry(panel_->contentsRect());
}

void ViewWindow::SetupImage(std::int32_t width, std::int32_t height) {
  aligned_ = false;
  classicSize_ = QSize(width, height);
  panel_->resize(width, height);
  QImage white(width, height, QImage::Format_BGR888);
  white.fill(Qt::white);
  image_->resize(width, height);  // keeps its place one pixel inside
  image_->SetPicture(white);
  image_->show();
}

void ViewWindow::SetRenderer(Renderer renderer) {
  renderer_ = renderer;
  (renderer == Renderer::kModern ? modernAction_ : classicAction_)
      ->setChecked(true);
  if (renderer == Renderer::kModern) {
    setWindowTitle(QString::fromUtf8(kModernCaption));
    menuBar()->show();
    statusBar()->show();
    statusBar()->showMessage(status_);
    setToolTip(QString());
    AlignToClient();
    return;
  }
  setWindowTitle(QString::fromUtf8(kClassicCaption));
  menuBar()->hide();
  statusBar()->hide();
  setToolTip(status_);
  if (!classicSize_.isEmpty()) {
    resize(classicSize_);
    panel_->setGeometry(QRect(QPoint(0, 0), classicSize_));
    image_->setGeometry(QRect(QPoint(1, 1), classicSize_));
  }
}

PictureSize ViewWindow::PictureArea() const {
  if (renderer_ == Renderer::kModern) {
    return {std::max(image_->width(), 1), std::max(image_->height(), 1)};
  }
  return {graph3d::kClassicPictureSize, graph3d::kClassicPictureSize};
}

QSize ViewWindow::ProportionArea() const {
  if (renderer_ == Renderer::kModern) return image_->size();
  return size();
}

void ViewWindow::SetStatus(const QString& text) {
  status_ = text;
  if (renderer_ == Renderer::kModern) {
    statusBar()->showMessage(text);
  } else {
    setToolTip(text);
  }
}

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
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
  QString error;
  if (!SavePicturePng(Picture(), path, error)) {
    presenter_.ShowError(
        this, tr("Save Picture"),
        tr("The picture could not be saved to %1:\n%2").arg(path, error));
  }
}

void ViewWindow::CopyPicture() { CopyPictureToClipboard(Picture()); }

void ViewWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (renderer_ == Renderer::kModern) {
    AlignToClient();
    emit pictureResized();
  } else if (aligned_) {
    AlignToClient();
  }
}

void ViewWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

}  // namespace persplot::gui
