// The view window Draw3D: shows the picture in an image control inside a
// panel with a one-pixel border. In the classic picture it keeps the form's
// 500 x 500 client area, its menu is the context menu (right button) and the
// status text is the picture's tooltip, and the control panel is a window
// of its own; in the modern picture it is the program's main window: a menu
// bar, a status line, the control panel docked beside the picture (to be
// moved, floated or closed, and shown again from the View menu), and the
// picture follows the size of what the dock leaves.
// The View menu's look (axes, colouring, palette) applies to the modern
// picture only.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>

#include "app/modern/look.h"
#include "app/modern/palette.h"
#include "app/picture/picture_format.h"
#include "app/picture/picture_size.h"
#include "app/renderer.h"
#include "gui/line_menus.h"

class QAction;
class QDockWidget;
class QFrame;
class QLabel;
class QMenu;

namespace persplot::gui {

class ImageView;
class MessagePresenter;

class ViewWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit ViewWindow(MessagePresenter& presenter);

  QFrame* Panel() const { return panel_; }
  ImageView* Image() const { return image_; }
  // The picture on screen.
  const QImage& Picture() const;
  void SetPicture(const QImage& picture);

  // Sizes the panel and the image control, shows a new white picture of
  // that size and ends the panel's and the image's alignment to the window:
  // from now on resizing the window leaves the classic picture as it is.
  void SetupImage(std::int32_t width, std::int32_t height);

  // The classic picture: the form's client area, caption and place, no menu
  // bar; the modern one: menu bar, status line, the picture filling the
  // window. The window's place and size in the modern picture are the
  // caller's.
  void SetRenderer(Renderer renderer);
  // The plot file's name and unsaved-changes mark for the modern window's
  // title, where the panel is docked and its own title is not seen; ""
  // for none.
  void SetDocumentTitle(const QString& name, bool modified);
  Renderer CurrentRenderer() const { return renderer_; }
  // The size a picture is drawn at: the image control's in the modern
  // picture, 500 x 500 in the classic one.
  PictureSize PictureArea() const;
  // The area the y-range correction keeps the window's proportions to.
  QSize ProportionArea() const;

  // The control panel, docked in the modern picture and a window of its
  // own in the classic one, where it keeps its place and size. Given
  // once; ReleasePanel before the panel goes.
  void SetControlPanel(QWidget* panel);
  void ReleasePanel();
  QDockWidget* PanelDock() const { return dock_; }
  // Shows the panel: its dock in the modern picture, its window otherwise.
  void ShowPanel();

  // The status line (modern) or the picture's tooltip (classic).
  void SetStatus(const QString& text);
  // The point under the pointer, at the status line's right end; empty
  // for none.
  void SetPointerReadout(const QString& text);
  QString PointerReadout() const;
  QString Status() const { return status_; }

  // Asks for the file name of SavePicture; an empty name cancels. A file
  // dialog by default.
  void SetSavePathPrompt(std::function<QString()> prompt);
  // The box saying why the picture could not be saved to `path`.
  void ShowSaveError(const QString& path, const QString& error);

  // The View menu's choices: the axes, the colouring and the palette; the
  // rest of the look as a default ModernLook has it.
  ModernLook Look() const;
  // Checks the menu's items as `look` says, without lookChanged.
  void SetLook(const ModernLook& look);

  // What the picture on screen shows, for screen readers.
  void SetPictureDescription(const QString& text);

  // The menu's commands, in the menu bar, the context menu and as
  // shortcuts. Quit (Ctrl+Q) and Help (F1) work from any window.
  QAction* ClassicAction() const { return classicAction_; }
  QAction* ModernAction() const { return modernAction_; }
  QAction* FitAction() const { return fitAction_; }
  QAction* ResetViewAction() const { return resetViewAction_; }
  QAction* SaveAction() const { return saveAction_; }
  QAction* ShowPanelAction() const { return showPanelAction_; }
  QAction* AxesAction() const { return axesAction_; }
  QAction* TwoColoursAction() const { return twoColoursAction_; }
  QAction* HeightColoursAction() const { return heightColoursAction_; }
  QAction* PaletteAction(Palette palette) const;
  QAction* SmoothShadingAction() const { return smoothAction_; }
  QAction* HeadLightAction() const { return headLightAction_; }
  QAction* WhiteBackgroundAction() const { return whiteAction_; }
  QAction* ClassicBackgroundAction() const { return classicBackgroundAction_; }
  QMenu* ViewMenu() const { return viewMenu_; }
  const LineMenus& Lines() const { return *lineMenus_; }
  QAction* HelpAction() const { return helpAction_; }
  QAction* QuitAction() const { return quitAction_; }

 public slots:
  void SavePicture();
  void CopyPicture();

 signals:
  // The user closed the window.
  void closed();
  // The user changed the axes, the colouring or the palette.
  void lookChanged();
  // Save Picture chose a file: the picture on screen is to be written to
  // `path`, as its pixels (PNG, PPM) or, in the modern picture, as vectors
  // (SVG, PDF).
  void saveRequested(const QString& path, persplot::PictureFormat format);
  // The modern picture's area changed size.
  void pictureResized();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The status line keeps its text while a menu is open.
  bool event(QEvent* event) override;

 private:
  void AlignToClient();
  // Until the first picture arrives: the classic picture's white, or the
  // modern background over the whole picture area, whatever its size.
  void ShowPlaceholder();
  void CreateActions();
  void CreateLookActions();
  void CreateMenus();
  // Enabled in the modern picture; the palettes with colour by height.
  void EnableLookActions();
  QString AskSavePath();
  void DockPanel();
  void ShowModernTitle();
  void UndockPanel();

  MessagePresenter& presenter_;
  QWidget* client_;
  QFrame* panel_;
  ImageView* image_;
  Renderer renderer_ = Renderer::kClassic;
  bool aligned_ = true;  // until SetupImage, as the form was designed
  QSize classicSize_;
  bool placeholder_ = true;  // no picture drawn yet
  QString status_;
  std::function<QString()> savePathPrompt_;
  QAction* classicAction_ = nullptr;
  QAction* modernAction_ = nullptr;
  QAction* fitAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* copyAction_ = nullptr;
  QAction* showPanelAction_ = nullptr;
  QAction* resetViewAction_ = nullptr;
  QAction* helpAction_ = nullptr;
  QAction* quitAction_ = nullptr;
  QAction* axesAction_ = nullptr;
  QAction* twoColoursAction_ = nullptr;
  QAction* heightColoursAction_ = nullptr;
  QAction* paletteActions_[3] = {};  // in the order of Palette
  QAction* smoothAction_ = nullptr;
  QAction* headLightAction_ = nullptr;
  QAction* whiteAction_ = nullptr;
  // A plot file's title and axis names, which no menu sets.
  PictureTexts texts_;
  QAction* classicBackgroundAction_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  LineMenus* lineMenus_ = nullptr;
  QDockWidget* dock_ = nullptr;
  QWidget* panelWidget_ = nullptr;
  QByteArray panelGeometry_;  // its window's, while it is docked
  QLabel* readout_ = nullptr;
  QString documentName_;
  bool documentModified_ = false;
};

}  // namespace persplot::gui
