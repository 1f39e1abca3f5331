// The view window's picture outside the program: a PNG file or the
// clipboard.
#pragma once

#include <QImage>
#include <QString>

namespace graph3d {
class FrameBuffer;
}

namespace persplot::gui {

// The frame buffer wrapped in place (no copy): valid only while the buffer
// is neither resized nor destroyed. For drawing it on screen.
QImage WrapFrameBuffer(const graph3d::FrameBuffer& image);

// An independent copy of the whole frame buffer.
QImage CopyFrameBuffer(const graph3d::FrameBuffer& image);

// Writes the whole frame buffer as a PNG file. On failure returns false
// and says why in `error`.
bool SavePicturePng(const graph3d::FrameBuffer& image, const QString& path,
                    QString& error);

// Puts a copy of the picture on the clipboard.
void CopyPictureToClipboard(const graph3d::FrameBuffer& image);

}  // namespace persplot::gui
