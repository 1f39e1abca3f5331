/*
 * Paints the current picture and translates raw input into signals; receivers answer with a new
 * picture through SetPicture(). A drag runs through press, move and release: the press stores the
 * origin and sets either turning_ or panning_, the moves report the offset from that origin, and
 * the release ends the drag. Wheel and keys need no such state.
 */
#include "gui/image_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/picture/colours.h"

namespace persplot::gui {
namespace {

// A notch of an ordinary wheel, in eighths of a degree.
constexpr double kNotch = 120.0;

}  // namespace

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the background, so paintEvent() must cover the whole widget itself. A null
  // picture has width 0, so the first strip there fills everything.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // for the point under the pointer
  setFocusPolicy(Qt::StrongFocus);  // for the arrow keys
}

void ImageView::SetPicture(const QImage& picture) {
  picture_ = picture;
  repaint();
}

void ImageView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  // Beyond the picture (a modern window grown before its redraw arrives).
  const QColor background(kBackgroundColor.red, kBackgroundColor.green,
                          kBackgroundColor.blue);
  if (picture_.width() < width()) {
    painter.fillRect(picture_.width(), 0, width() - picture_.width(), height(),
                     background);
  }
  if (picture_.height() < height()) {
    painter.fillRect(0, picture_.height(), width(), height() - picture_.height(),
                     background);
  }
  if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
}

void ImageView::mousePressEvent(QMouseEvent* event) {
  const bool pan = event->button() == Qt::MiddleButton ||
                   (event->button() == Qt::LeftButton &&
                    event->modifiers().testFlag(Qt::ControlModifier));
  // A second button pressed during a drag is refused; it would otherwise move the origin, or set
  // both flags at once.
  if (turning_ || panning_ || (!pan && event->button() != Qt::LeftButton)) {
    QWidget::mousePressEvent(event);
    return;
  }
  turnOrigin_ = event->position().toPoint();
  if (pan) {
    panning_ = true;
    panButton_ = event->button();
    emit panStarted();
    return;
  }
  turning_ = true;
  turningLight_ = event->modifiers().testFlag(Qt::ShiftModifier);
  emit turnStarted(turningLight_);
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (turning_) {
    // The offset counts from the press, not from the last move: positions 10 and then 25 pixels
    // away report 10 and 25, so receivers must not add them up.
    emit turned(at - turnOrigin_, turningLight_);
  } else if (panning_) {
    emit panned(at - turnOrigin_);
  } else {
    emit pointerMoved(at, rect().contains(at));
  }
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint delta = event->position().toPoint() - turnOrigin_;
  // The button that began the pan ends it, so Ctrl may be let go midway. The flag falls before the
  // signals, so slots find the drag over.
  if (panning_ && event->button() == panButton_) {
    panning_ = false;
    if (!delta.isNull()) emit panned(delta);
    emit panFinished();
    return;
  }
  if (!turning_ || event->button() != Qt::LeftButton) return;
  turning_ = false;
  if (!delta.isNull()) emit turned(delta, turningLight_);
  emit turnFinished();
}

void ImageView::wheelEvent(QWheelEvent* event) {
  // Finer wheels give fractions: an angle of 30 is 0.25 notches.
  const double notches = event->angleDelta().y() / kNotch;
  if (notches != 0.0) emit zoomed(notches, event->position());
  event->accept();
}

void ImageView::keyPressEvent(QKeyEvent* event) {
  const QPointF middle(width() / 2.0, height() / 2.0);
  switch (event->key()) {
    case Qt::Key_Left: emit stepped(-1, 0); break;
    case Qt::Key_Right: emit stepped(1, 0); break;
    case Qt::Key_Up: emit stepped(0, -1); break;
    case Qt::Key_Down: emit stepped(0, 1); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: emit zoomed(1.0, middle); break;
    case Qt::Key_Minus: emit zoomed(-1.0, middle); break;
    // Returning here skips accept(), so other keys can travel on to the parent.
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

void ImageView::leaveEvent(QEvent* event) {
  emit pointerMoved(QPoint(), false);
  QWidget::leaveEvent(event);
}

}  // namespace persplot::gui
