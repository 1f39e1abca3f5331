// The view window Draw3D: shows the picture in an image control inside a
// panel with a one-pixel border. In the classic picture it keeps the form's
// 500 x 500 client area, its menu is the context menu (right button) and the
// status text is the picture's tooltip; in the modern picture it also has a
// menu bar and a status line, and the picture follows the window's size.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>

#include "gui/render_request.h"

class QAction;
class QFrame;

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
  Renderer CurrentRenderer() const { return renderer_; }
  // The size a picture is drawn at: the image control's in the modern
  // picture, 500 x 500 in the classic one.
  PictureSize PictureArea() const;
  // The area the y-range correction keeps the window's proportions to.
  QSize ProportionArea() const;

  // The status line (modern) or the picture's tooltip (classic).
  void SetStatus(const QString& text);
  QString Status() const { return status_; }

  // Asks for the file name of SavePicture; an empty name cancels. A file
  // dialog by default.
  void SetSavePathPrompt(std::function<QString()> prompt);

  // The menu's commands, in the menu bar, the context menu and as
  // shortcuts. Quit (Ctrl+Q) and Help (F1) work from any window.
  QAction* ClassicAction() const { return classicAction_; }
  QAction* ModernAction() const { return modernAction_; }
  QAction* FitAction() const { return fitAction_; }
  QAction* ResetViewAction() const { return resetViewAction_; }
  QAction* ShowPanelAction() const { return showPanelAction_; }
  QAction* HelpAction() const { return helpAction_; }
  QAction* QuitAction() const { return quitAction_; }

 public slots:
  void SavePicture();
  void CopyPicture();

 signals:
  // The user closed the window.
  void closed();
  // The modern picture's area changed size.
  void pictureResized();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void AlignToClient();
  void CreateActions();
  void CreateMenus();
  QString AskSavePath();

  MessagePresenter& presenter_;
  QWidget* client_;
  QFrame* panel_;
  ImageView* image_;
  Renderer renderer_ = Renderer::kClassic;
  bool aligned_ = true;  // until SetupImage, as the form was designed
  QSize classicSize_;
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
};

}  // namespace persplot::gui
