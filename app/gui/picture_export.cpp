#include "app/gui/picture_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>

#include "graph3d/raster/frame_buffer.h"

namespace persplot::gui {

QImage WrapFrameBuffer(const graph3d::FrameBuffer& image) {
  if (image.Width() <= 0 || image.Height() <= 0) return {};
  // The buffer's bytes are blue, green, red, as Format_BGR888 lays them
  // out; the const constructor keeps QImage from ever writing into them.
  return QImage(image.Bits(), image.Width(), image.Height(),
                static_cast<qsizetype>(image.Stride()),
                QImage::Format_BGR888);
}

QImage CopyFrameBuffer(const graph3d::FrameBuffer& image) {
  return WrapFrameBuffer(image).copy();
}

bool SavePicturePng(const graph3d::FrameBuffer& image, const QString& path,
                    QString& error) {
  if (image.Width() <= 0 || image.Height() <= 0) {
    error = QStringLiteral("There is no picture to save.");
    return false;
  }
  QImageWriter writer(path, "png");
  if (!writer.write(WrapFrameBuffer(image))) {
    error = writer.errorString();
    return false;
  }
  return true;
}

void CopyPictureToClipboard(const graph3d::FrameBuffer& image) {
  QGuiApplication::clipboard()->setImage(CopyFrameBuffer(image));
}

}  // namespace persplot::gui
