/*
 * Converts between the frame buffer and QImage, both with three bytes a pixel in the order blue,
 * green, red.
 */
#include "gui/picture_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdint>
#include <cstring>

namespace persplot::gui {

QImage WrapFrameBuffer(const graph3d::FrameBuffer& image) {
  // An empty buffer gives a null image.
  if (image.Width() <= 0 || image.Height() <= 0) return {};
  // The buffer's bytes are blue, green, red, as Format_BGR888 lays them
  // out; the const constructor keeps QImage from ever writing into them.
  return QImage(image.Bits(), image.Width(), image.Height(),
                static_cast<qsizetype>(image.Stride()),
                QImage::Format_BGR888);
}

QImage CopyFrameBuffer(const graph3d::FrameBuffer& image) {
  // copy() duplicates the pixels, which cuts the tie to the buffer's memory.
  return WrapFrameBuffer(image).copy();
}

graph3d::FrameBuffer FrameBufferOf(const QImage& picture) {
  const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
  graph3d::FrameBuffer image;
  image.Resize(bgr.width(), bgr.height());
  // Rows are copied one by one because QImage pads its lines to multiples of four bytes: 5 pixels
  // take 15 bytes in a line of 16, and only the 15 are pixels.
  const auto rowBytes = static_cast<std::size_t>(3 * bgr.width());
  for (std::int32_t y = 0; y < image.Height(); ++y) {
    std::memcpy(image.ScanLine(y), bgr.constScanLine(y), rowBytes);
  }
  return image;
}

QString SuffixOfFilter(const QString& filter) {
  // The first extension counts: "Images (*.png *.jpg)" gives png. A bare "(*)" does not match.
  static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
  const QRegularExpressionMatch match = pattern.match(filter);
  return match.hasMatch() ? match.captured(1) : QStringLiteral("png");
}

void CopyPictureToClipboard(const QImage& picture) {
  QGuiApplication::clipboard()->setImage(picture);
}

}  // namespace persplot::gui
