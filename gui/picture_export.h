// The view window's picture and the frame buffer, each turned into the
// other; the clipboard.
#pragma once

#include <QImage>
#include <QString>

#include "graph3d/raster/frame_buffer.h"

namespace persplot::gui {

// The frame buffer wrapped in place (no copy): valid only while the buffer
// is neither resized nor destroyed.
QImage WrapFrameBuffer(const graph3d::FrameBuffer& image);

// An independent copy of the whole frame buffer, safe to hand to another
// thread.
QImage CopyFrameBuffer(const graph3d::FrameBuffer& image);

// The picture's pixels in a frame buffer of its size, for the picture
// files' writers.
graph3d::FrameBuffer FrameBufferOf(const QImage& picture);

// The extension a file dialog's filter such as "SVG drawing (*.svg)"
// stands for: "svg"; "png" when it names none.
QString SuffixOfFilter(const QString& filter);

// Puts a copy of the picture on the clipboard.
void CopyPictureToClipboard(const QImage& picture);

}  // namespace persplot::gui
