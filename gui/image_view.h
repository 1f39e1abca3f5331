// The image control of the view window: shows the picture it was last
// given and turns the mouse and the keys into turns, zooms and pans of the
// view.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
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
  // The wheel turned by `notches` (away from the user: positive) with the
  // pointer at `at`; + and - give one notch about the middle.
  void zoomed(double notches, QPointF at);
  // A middle drag, or a left one with Ctrl held: the picture moved by
  // `delta` pixels from where the drag began.
  void panStarted();
  void panned(QPoint delta);
  void panFinished();
  // An arrow key: a step right (1) or left (-1), down (1) or up (-1).
  void stepped(int across, int down);
  // The pointer moved over the picture without a button held, or left it
  // (`inside` false).
  void pointerMoved(QPoint at, bool inside);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QImage picture_;
  QPoint turnOrigin_;
  bool turning_ = false;
  bool turningLight_ = false;
  bool panning_ = false;
  Qt::MouseButton panButton_ = Qt::NoButton;
};

}  // namespace persplot::gui
