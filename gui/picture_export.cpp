#include "gui/picture_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>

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

PictureFileFormat PictureFileFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("svg")) return PictureFileFormat::kSvg;
  if (suffix == QLatin1String("pdf")) return PictureFileFormat::kPdf;
  return PictureFileFormat::kPng;
}

QString SuffixOfFilter(const QString& filter) {
  static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
  const QRegularExpressionMatch match = pattern.match(filter);
  return match.hasMatch() ? match.captured(1) : QStringLiteral("png");
}

bool SavePicturePng(const QImage& picture, const QString& path,
                    QString& error) {
  if (picture.isNull()) {
    error = QStringLiteral("There is no picture to save.");
    return false;
  }
  QImageWriter writer(path, "png");
  if (!writer.write(picture)) {
    error = writer.errorString();
    return false;
  }
  return true;
}

void CopyPictureToClipboard(const QImage& picture) {
  QGuiApplication::clipboard()->setImage(picture);
}

}  // namespace persplot::gui
