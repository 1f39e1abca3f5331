// The image control of the view window: shows the picture it was last
// given and turns the mouse into turns and zooms of the view.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace persplot::gui {

class ImageView : public QWidget {
  Q_OBJECT

 public:
  explicit ImageView(QWidget* parent);

  const QImage& Picture() const { return picture_; }
  // Shows `picture` at the top-left corner, repainted at once.
  void SetPicture(const QImage& picture);

 signals:
  // The left button went down: a turn of the eye begins, or of the light
  // with Shift held.
  void turnStarted(bool light);
  // The mouse has moved `delta` pixels from where the turn began.
  void turned(QPoint delta, bool light);
  void turnFinished();
  // The wheel turned by `notches` (away from the user: positive).
  void zoomed(double notches);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QImage picture_;
  QPoint turnOrigin_;
  bool turning_ = false;
  bool turningLight_ = false;
};

}  // namespace persplot::gui
