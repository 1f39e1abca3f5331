/*
 * Shows the picture in one window with two dresses: the bare classic one, and the modern one with
 * menus, status bar and docked control panel. SetRenderer switches between them, and `renderer_`
 * then decides how sizing, titles, saving and the enabled menu items behave. The look lives in the
 * check marks of the View menu, which Look reads and SetLook sets. In the modern dress a resize of
 * the client area realigns the image and emits pictureResized; until SetPicture brings a picture,
 * a plain placeholder stands in. Saving, closing and look changes are signalled for others to act
 * on.
 */
#include "gui/view_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <iterator>
#include <type_traits>
#include <utility>

#include "app/picture/background.h"
#include "graph3d/draw3d.h"
#include "gui/image_view.h"
#include "gui/message_presenter.h"
#include "gui/picture_export.h"

namespace persplot::gui {
namespace {

const char* const kClassicCaption = "z=f(x,y) - Constant Shading";
const char* const kModernCaption = "z=f(x,y) - Modern Picture";

struct PaletteItem {
  Palette palette;
  const char* text;
};

// Menu order of the palettes; `paletteActions_` uses the same slots, and CreateLookActions checks
// at compile time that the two have the same length.
constexpr PaletteItem kPaletteItems[] = {
    {Palette::kViridis, "&Viridis"},
    {Palette::kCividis, "&Cividis"},
    {Palette::kGray, "&Gray"},
};

int PaletteSlot(Palette palette) {
  for (int slot = 0; slot < static_cast<int>(std::size(kPaletteItems)); ++slot) {
    if (kPaletteItems[slot].palette == palette) return slot;
  }
  // A palette without a menu item takes slot 0, so the result is a valid index either way.
  return 0;
}

QAction* Separator(QObject* parent) {
  auto* separator = new QAction(parent);
  separator->setSeparator(true);
  return separator;
}

}  // namespace

// Builds the window in its classic dress, with the bars and the dock hidden. The order counts:
// CreateActions makes the View menu that CreateMenus hangs into the bar, and the dock's own item
// joins that menu after the look items are connected, so that showing or hiding the panel does not
// emit lookChanged.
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
  image_->setAccessibleName(tr("Picture"));
  image_->setAccessibleDescription(tr("Empty: Start draws the surface."));
  // The dock does not exist yet at this point, which is why EnableLookActions tests `dock_`.
  EnableLookActions();
  dock_ = new QDockWidget(tr("Control Panel"), this);
  // QMainWindow's saveState and restoreState know the dock by this name, so changing it loses the
  // remembered docking.
  dock_->setObjectName(QStringLiteral("ControlPanelDock"));
  dock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  addDockWidget(Qt::LeftDockWidgetArea, dock_);
  dock_->hide();
  QAction* dockItem = dock_->toggleViewAction();
  dockItem->setText(tr("&Control Panel"));
  viewMenu_->addSeparator();
  viewMenu_->addAction(dockItem);
  readout_ = new QLabel(this);
  readout_->setObjectName(QStringLiteral("PointerReadout"));
  statusBar()->addPermanentWidget(readout_);
  // The picture's area changes with the dock too, not only the window.
  client_->installEventFilter(this);
  menuBar()->hide();
  statusBar()->hide();
  statusBar()->setAccessibleName(tr("Status"));
  resize(graph3d::kClassicPictureSize, graph3d::kClassicPictureSize);
  AlignToClient();
}

// Creates each action once; the context menu made here and the menu bar made in CreateMenus share
// the objects, so a check mark or a disabled state shows the same in both.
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
  // Must come before addActions below, which uses `viewMenu_`.
  CreateLookActions();

  // The context menu lists them all, the look in the View submenu; their
  // shortcuts work without a menu bar because they belong to the window.
  addActions({classicAction_, modernAction_, Separator(this), fitAction_,
              resetViewAction_, viewMenu_->menuAction(), Separator(this),
              saveAction_, copyAction_, Separator(this), showPanelAction_,
              helpAction_, Separator(this), quitAction_});
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ViewWindow::CreateLookActions() {
  viewMenu_ = new QMenu(tr("&View"), this);
  axesAction_ = viewMenu_->addAction(tr("&Axes"));
  axesAction_->setCheckable(true);
  viewMenu_->addSeparator();
  auto* colourings = new QActionGroup(this);
  twoColoursAction_ = new QAction(tr("&Two Colours"), colourings);
  twoColoursAction_->setCheckable(true);
  twoColoursAction_->setChecked(true);
  heightColoursAction_ = new QAction(tr("Colour by &Height"), colourings);
  heightColoursAction_->setCheckable(true);
  viewMenu_->addActions(colourings->actions());
  viewMenu_->addSeparator();
  auto* palettes = new QActionGroup(this);
  static_assert(std::size(kPaletteItems) ==
                std::extent_v<decltype(paletteActions_)>);
  for (std::size_t slot = 0; slot < std::size(kPaletteItems); ++slot) {
    QAction* action = new QAction(tr(kPaletteItems[slot].text), palettes);
    action->setCheckable(true);
    paletteActions_[slot] = action;
  }
  paletteActions_[PaletteSlot(ModernLook().palette)]->setChecked(true);
  viewMenu_->addActions(palettes->actions());
  viewMenu_->addSeparator();
  smoothAction_ = viewMenu_->addAction(tr("&Smooth Shading"));
  smoothAction_->setCheckable(true);
  smoothAction_->setChecked(ModernLook().shading == Shading::kSmooth);
  headLightAction_ = viewMenu_->addAction(tr("&Head Light"));
  headLightAction_->setCheckable(true);
  viewMenu_->addSeparator();
  lineMenus_ = new LineMenus(viewMenu_, this);
  viewMenu_->addSeparator();
  // A picture on screen always has a background: "none" is for files.
  auto* backgrounds = new QActionGroup(this);
  whiteAction_ = new QAction(tr("&White Background"), backgrounds);
  whiteAction_->setCheckable(true);
  whiteAction_->setChecked(true);
  classicBackgroundAction_ =
      new QAction(tr("C&lassic Background"), backgrounds);
  classicBackgroundAction_->setCheckable(true);
  viewMenu_->addActions(backgrounds->actions());
  // Only the user's choices redraw; SetLook checks items quietly.
  for (QAction* action :
       viewMenu_->actions() + lineMenus_->SubmenuActions()) {
    connect(action, &QAction::triggered, this, [this] {
      // Comes before the signal, so that the palette items are already enabled or disabled when
      // listeners hear of the change.
      EnableLookActions();
      emit lookChanged();
    });
  }
}

QAction* ViewWindow::PaletteAction(Palette palette) const {
  return paletteActions_[PaletteSlot(palette)];
}

// Builds the look from the check marks, plus the texts, which have no menu item and are handed
// back as SetLook left them.
ModernLook ViewWindow::Look() const {
  ModernLook look;
  look.axes = axesAction_->isChecked();
  look.colouring = heightColoursAction_->isChecked() ? Colouring::kHeight
                                                     : Colouring::kTwoColours;
  // A greyed palette item stays checked, so the choice of palette outlives a change to two
  // colours.
  for (const PaletteItem& item : kPaletteItems) {
    if (PaletteAction(item.palette)->isChecked()) look.palette = item.palette;
  }
  look.shading = smoothAction_->isChecked() ? Shading::kSmooth : Shading::kFlat;
  look.headLight = headLightAction_->isChecked();
  look.background = classicBackgroundAction_->isChecked()
                        ? Background::Classic()
                        : Background{};
  look.lines = lineMenus_->Lines();
  look.texts = texts_;
  return look;
}

// setChecked does not emit triggered, so a look set from code raises no lookChanged. Within an
// exclusive group, checking one item unchecks its neighbours. Any background other than the
// classic one checks White.
void ViewWindow::SetLook(const ModernLook& look) {
  texts_ = look.texts;
  axesAction_->setChecked(look.axes);
  (look.colouring == Colouring::kHeight ? heightColoursAction_
                                        : twoColoursAction_)
      ->setChecked(true);
  PaletteAction(look.palette)->setChecked(true);
  smoothAction_->setChecked(look.shading == Shading::kSmooth);
  headLightAction_->setChecked(look.headLight);
  (look.background == Background::Classic() ? classicBackgroundAction_
                                            : whiteAction_)
      ->setChecked(true);
  lineMenus_->SetLines(look.lines);
  EnableLookActions();
}

// The look items work for the modern picture only, and the palettes also need Colour by Height.
// The result depends on `renderer_` and on the check marks, so this has to run after either
// changes.
void ViewWindow::EnableLookActions() {
  const bool modern = renderer_ == Renderer::kModern;
  axesAction_->setEnabled(modern);
  twoColoursAction_->setEnabled(modern);
  heightColoursAction_->setEnabled(modern);
  for (QAction* action : paletteActions_) {
    action->setEnabled(modern && heightColoursAction_->isChecked());
  }
  for (QAction* action : {smoothAction_, headLightAction_, whiteAction_,
                          classicBackgroundAction_}) {
    action->setEnabled(modern);
  }
  lineMenus_->SetEnabled(modern);
  if (dock_) dock_->toggleViewAction()->setEnabled(modern);
}

void ViewWindow::SetPictureDescription(const QString& text) {
  image_->setAccessibleDescription(text);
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
  menuBar()->addMenu(viewMenu_);
  menuBar()->addMenu(tr("&Window"))->addAction(showPanelAction_);
  menuBar()->addMenu(tr("&Help"))->addAction(helpAction_);
}

const QImage& ViewWindow::Picture() const { return image_->Picture(); }

void ViewWindow::SetPicture(const QImage& picture) {
  // From here on resizes leave the picture alone, until SetupImage asks for a placeholder again.
  placeholder_ = false;
  image_->SetPicture(picture);
}

// Does nothing once a real picture is shown. The modern placeholder fills the current area with
// the chosen background; the classic one needs the size from SetupImage, and without it the image
// is left as it is.
void ViewWindow::ShowPlaceholder() {
  if (!placeholder_) return;
  if (renderer_ == Renderer::kModern) {
    image_->SetPicture(CopyFrameBuffer(
        BackgroundPicture(PictureArea(), Look().background.colour)));
  } else if (!classicSize_.isEmpty()) {
    QImage white(classicSize_, QImage::Format_BGR888);
    white.fill(Qt::white);
    image_->SetPicture(white);
  }
}

void ViewWindow::AlignToClient() {
  // The frame is one pixel wide, so a client of 400 by 300 gives the image 398 by 298 at (1, 1).
  panel_->setGeometry(client_->rect());
  image_->setGeometry(panel_->contentsRect());
}

// Prepares the classic picture at a fixed size. Clearing `aligned_` makes resizeEvent leave this
// geometry alone from now on, and `classicSize_` lets SetRenderer bring it back after the modern
// dress.
void ViewWindow::SetupImage(std::int32_t width, std::int32_t height) {
  aligned_ = false;
  classicSize_ = QSize(width, height);
  panel_->resize(width, height);
  QImage white(width, height, QImage::Format_BGR888);
  white.fill(Qt::white);
  image_->resize(width, height);  // keeps its place one pixel inside
  image_->SetPicture(white);
  placeholder_ = true;
  image_->show();
}

void ViewWindow::SetRenderer(Renderer renderer) {
  // Set first, since EnableLookActions, ShowPlaceholder and PictureArea read it.
  renderer_ = renderer;
  (renderer == Renderer::kModern ? modernAction_ : classicAction_)
      ->setChecked(true);
  EnableLookActions();
  if (renderer == Renderer::kModern) {
    ShowModernTitle();
    menuBar()->show();
    statusBar()->show();
    statusBar()->showMessage(status_);
    setToolTip(QString());
    // The bars and the docked panel take room from the client, so the image is aligned after them
    // and the placeholder painted last, in the size that results. A layout that settles later
    // comes in through eventFilter.
    DockPanel();
    AlignToClient();
    ShowPlaceholder();
    return;
  }
  setWindowTitle(QString::fromUtf8(kClassicCaption));
  setWindowModified(false);
  UndockPanel();
  readout_->clear();
  menuBar()->hide();
  statusBar()->hide();
  setToolTip(status_);
  if (!classicSize_.isEmpty()) {
    resize(classicSize_);
    panel_->setGeometry(QRect(QPoint(0, 0), classicSize_));
    image_->setGeometry(QRect(QPoint(1, 1), classicSize_));
  }
  ShowPlaceholder();
}

PictureSize ViewWindow::PictureArea() const {
  if (renderer_ == Renderer::kModern) {
    // An image squeezed to nothing still counts as 1 by 1, so that code dividing by the size does
    // not meet a zero.
    return {std::max(image_->width(), 1), std::max(image_->height(), 1)};
  }
  return {graph3d::kClassicPictureSize, graph3d::kClassicPictureSize};
}

// The classic dress measures the whole window here, not the fixed picture size PictureArea gives.
QSize ViewWindow::ProportionArea() const {
  if (renderer_ == Renderer::kModern) return image_->size();
  return size();
}

void ViewWindow::SetControlPanel(QWidget* panel) {
  panelWidget_ = panel;
  if (renderer_ == Renderer::kModern) DockPanel();
}

void ViewWindow::SetDocumentTitle(const QString& name, bool modified) {
  documentName_ = name;
  documentModified_ = modified;
  if (renderer_ == Renderer::kModern) ShowModernTitle();
}

void ViewWindow::ShowModernTitle() {
  const QString caption = QString::fromUtf8(kModernCaption);
  // Qt puts an asterisk in place of [*] while the window is marked modified, and nothing
  // otherwise: a changed "a.plot" reads "a.plot* - z=f(x,y) - Modern Picture".
  setWindowTitle(documentName_.isEmpty()
                     ? caption
                     : documentName_ + QStringLiteral("[*] - ") + caption);
  setWindowModified(documentModified_);
}

void ViewWindow::DockPanel() {
  // A repeated call for a docked panel must stop here, or the window would grow once more and the
  // geometry saved would be that of the docked panel.
  if (!panelWidget_ || dock_->widget() == panelWidget_) return;
  // Taken before setWidget makes the panel a child of the dock, so that UndockPanel can put it
  // back where it stood.
  panelGeometry_ = panelWidget_->saveGeometry();
  // The form's controls stand where it placed them: the dock keeps its
  // size at least.
  const QSize panel = panelWidget_->size();
  panelWidget_->setMinimumSize(panel);
  dock_->setWidget(panelWidget_);
  dock_->show();
  // The window grows by the panel, so that the picture keeps its room; a
  // remembered place and size replace this.
  resize(width() + panel.width(), height());
}

void ViewWindow::UndockPanel() {
  if (!panelWidget_ || dock_->widget() != panelWidget_) return;
  dock_->hide();
  // setParent below hides the panel, so it has to be shown again, but only when this window is
  // itself visible.
  const bool visible = isVisible();
  panelWidget_->setParent(nullptr, Qt::Window);
  panelWidget_->setMinimumSize(0, 0);
  if (!panelGeometry_.isEmpty()) panelWidget_->restoreGeometry(panelGeometry_);
  if (visible) panelWidget_->show();
}

// Leaves the panel hidden and without a parent, so that destroying this window does not delete it
// too; afterwards the window knows no panel.
void ViewWindow::ReleasePanel() {
  if (panelWidget_ && dock_->widget() == panelWidget_) {
    panelWidget_->hide();
    panelWidget_->setParent(nullptr, Qt::Window);
  }
  panelWidget_ = nullptr;
}

// A docked panel comes back through its dock, which the user may have closed; a free one is raised
// and activated as a window of its own.
void ViewWindow::ShowPanel() {
  if (panelWidget_ && dock_->widget() == panelWidget_) {
    dock_->show();
    dock_->raise();
    return;
  }
  if (!panelWidget_) return;
  panelWidget_->show();
  panelWidget_->raise();
  panelWidget_->activateWindow();
}

void ViewWindow::SetPointerReadout(const QString& text) {
  readout_->setText(text);
}

QString ViewWindow::PointerReadout() const { return readout_->text(); }

bool ViewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize &&
      renderer_ == Renderer::kModern) {
    // Aligned first, because the placeholder takes its size from the image through PictureArea, as
    // listeners to pictureResized may do too.
    AlignToClient();
    ShowPlaceholder();
    emit pictureResized();
  }
  return QMainWindow::eventFilter(watched, event);
}

void ViewWindow::SetStatus(const QString& text) {
  // Kept so that SetRenderer can move the text between the status bar and the tool tip.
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
  // An installed prompt replaces the dialog; its path comes back as it is, and SavePicture deals
  // with a missing extension.
  if (savePathPrompt_) return savePathPrompt_();
  const QString png = tr("PNG image (*.png)");
  QStringList filters{png};
  // Vectors only of the modern picture; the classic one is its pixels.
  if (renderer_ == Renderer::kModern) {
    filters << tr("SVG drawing (*.svg)") << tr("PDF document (*.pdf)");
  }
  QString filter = png;
  QString path = QFileDialog::getSaveFileName(
      this, tr("Save Picture"), QStringLiteral("persplot.png"),
      filters.join(QStringLiteral(";;")), &filter);
  // A name without an extension takes the chosen filter's.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
    path += QStringLiteral(".") + SuffixOfFilter(filter);
  }
  return path;
}

// Checks the name and asks for the file through saveRequested; nothing is written here. An empty
// path, as from a cancelled dialog, ends it without a message.
void ViewWindow::SavePicture() {
  QString path = AskSavePath();
  if (path.isEmpty()) return;
  // Meant for a prompt's bare name, which has had no filter to take an extension from: "plot"
  // becomes "plot.png".
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
  // A name of another kind is refused: its bytes would be another format's.
  const std::optional<PictureFormat> named =
      PictureFormatOfFile(path.toStdString());
  if (!named) {
    ShowSaveError(path, tr("persplot writes PNG, PPM, SVG and PDF files; the "
                           "name's .%1 asks for another kind.")
                            .arg(QFileInfo(path).suffix()));
    return;
  }
  const PictureFormat format = *named;
  if (IsVectorFormat(format) && renderer_ != Renderer::kModern) {
    ShowSaveError(path,
                  tr("The classic picture is saved as its pixels only: PNG "
                     "or PPM."));
    return;
  }
  emit saveRequested(path, format);
}

void ViewWindow::ShowSaveError(const QString& path, const QString& error) {
  // The two-argument arg fills both places in one pass, so a "%2" inside the path is not taken for
  // a place marker.
  presenter_.ShowError(
      this, tr("Save Picture"),
      tr("The picture could not be saved to %1:\n%2").arg(path, error));
}

void ViewWindow::CopyPicture() { CopyPictureToClipboard(Picture()); }

// QMainWindow would show such a tip in the status bar; returning true keeps the text SetStatus put
// there.
bool ViewWindow::event(QEvent* event) {
  // A menu's items, hovered, would each replace it with their empty tip.
  if (event->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(event);
}

// Once SetupImage has fixed the classic geometry, resizing the window no longer changes it.
void ViewWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The modern picture follows its client's size (eventFilter).
  if (renderer_ != Renderer::kModern && aligned_) AlignToClient();
}

// The close is accepted in both dresses; `closed` goes out from within the handler, while the
// window still exists.
void ViewWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

}  // namespace persplot::gui
