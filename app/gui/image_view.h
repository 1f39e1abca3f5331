// The image control of the view window: shows the frame buffer as it
// stands, wrapped in place, whenever it is painted.
#pragma once

#include <QWidget>

namespace graph3d {
class FrameBuffer;
}

namespace persplot::gui {

class ImageView : public QWidget {
  Q_OBJECT

 public:
  ImageView(const graph3d::FrameBuffer& image, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const graph3d::FrameBuffer& image_;
};

}  // namespace persplot::gui
