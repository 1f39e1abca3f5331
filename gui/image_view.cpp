#include "gui/image_view.h"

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
  setAttribute(Qt::WA_OpaquePaintEvent);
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
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  turning_ = true;
  turningLight_ = event->modifiers().testFlag(Qt::ShiftModifier);
  turnOrigin_ = event->position().toPoint();
  emit turnStarted(turningLight_);
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  if (!turning_) return;
  emit turned(event->position().toPoint() - turnOrigin_, turningLight_);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
  if (!turning_ || event->button() != Qt::LeftButton) return;
  turning_ = false;
  const QPoint delta = event->position().toPoint() - turnOrigin_;
  if (!delta.isNull()) emit turned(delta, turningLight_);
  emit turnFinished();
}

void ImageView::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / kNotch;
  if (notches != 0.0) emit zoomed(notches);
  event->accept();
}

}  // namespace persplot::gui
