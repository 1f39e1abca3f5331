// The view window's picture outside the program: a PNG file or the
// clipboard; and the frame buffer turned into a picture to show.
#pragma once

#include <QImage>
#include <QString>

namespace graph3d {
class FrameBuffer;
}

namespace persplot::gui {

// The frame buffer wrapped in place (no copy): valid only while the buffer
// is neither resized nor destroyed.
QImage WrapFrameBuffer(const graph3d::FrameBuffer& image);

// An independent copy of the whole frame buffer, safe to hand to another
// thread.
QImage CopyFrameBuffer(const graph3d::FrameBuffer& image);

// The kind of file Save Picture writes, by the name's extension (any case):
// .svg and .pdf are vectors, anything else a PNG image.
enum class PictureFileFormat { kPng, kSvg, kPdf };
PictureFileFormat PictureFileFormatOf(const QString& path);

// The extension a file dialog's filter such as "SVG drawing (*.svg)"
// stands for: "svg"; "png" when it names none.
QString SuffixOfFilter(const QString& filter);

// Writes the picture as a PNG file. On failure returns false and says why
// in `error`.
bool SavePicturePng(const QImage& picture, const QString& path,
                    QString& error);

// Puts a copy of the picture on the clipboard.
void CopyPictureToClipboard(const QImage& picture);

}  // namespace persplot::gui
