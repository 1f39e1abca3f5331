// The view window Draw3D: owns the plot state with its frame buffer and
// shows the picture in an image control inside a panel with a one-pixel
// border. Beyond the original it can save the picture as PNG (Ctrl+S) and
// copy it to the clipboard (Ctrl+C), also from its context menu.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "graph3d/draw3d.h"

class QFrame;

namespace persplot::gui {

class ImageView;
class MessagePresenter;

class ViewWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ViewWindow(MessagePresenter& presenter);

  graph3d::TDraw3D& Draw() { return draw_; }
  QFrame* Panel() const { return panel_; }
  ImageView* Image() const { return image_; }

  // Sizes the panel, the image control and a new white frame buffer, and
  // ends the panel's and the image's alignment to the window: from now on
  // resizing the window leaves the picture as it is.
  void SetupImage(std::int32_t width, std::int32_t height);

  // Repaints the image control now, synchronously.
  void RepaintImage();

  // Asks for the file name of SavePicture; an empty name cancels. A file
  // dialog by default.
  void SetSavePathPrompt(std::function<QString()> prompt);

 public slots:
  void SavePicture();
  void CopyPicture();

 signals:
  // The user closed the window.
  void closed();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void AlignToClient();
  void CreateActions();
  QString AskSavePath();

  graph3d::TDraw3D draw_;
  MessagePresenter& presenter_;
  QFrame* panel_;
  ImageView* image_;
  bool aligned_ = true;  // until SetupImage, as the form was designed
  std::function<QString()> savePathPrompt_;
};

}  // namespace persplot::gui
