/*
 * Paints the frame buffer's current bytes from the widget's top left corner, limited to the region
 * that needs repainting.
 */
#include "app/gui/image_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "app/gui/picture_export.h"
#include "graph3d/raster/frame_buffer.h"

namespace persplot::gui {

// Only a reference is kept, so the buffer must outlive every paint.
ImageView::ImageView(const graph3d::FrameBuffer& image, QWidget* parent)
    : QWidget(parent), image_(image) {}

void ImageView::paintEvent(QPaintEvent* event) {
  const QImage picture = WrapFrameBuffer(image_);
  if (picture.isNull()) return;
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.drawImage(0, 0, picture);
}

}  // namespace persplot::gui
