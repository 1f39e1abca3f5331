#include "tests/gui/gui_test_support.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstring>

#include "app/plot_driver.h"
#include "app/headless_host.h"
#include "graph3d/draw3d.h"
#include "graph3d/fault.h"
#include "graph3d/draw3d_image.h"

namespace persplot::gui::testing {

void RecordingPresenter::ShowError(QWidget*, const QString& title,
                                   const QString& message) {
  boxes.push_back({title, message});
  if (onShow) onShow();
}

graph3d::FrameBuffer HeadlessPicture(const EditFields& fields,
                                     std::string* message) {
  graph3d::TDraw3D draw;
  graph3d::SetupImage(draw, graph3d::kClassicPictureSize,
                      graph3d::kClassicPictureSize);
  HeadlessHost host;
  try {
    Plocha(draw, fields, host);
  } catch (const graph3d::FloatingPointFault&) {
  }
  if (message && !host.Messages().empty()) *message = host.Messages().back();
  return draw.Image;
}

int FirstDifferentRow(const graph3d::FrameBuffer& a,
                      const graph3d::FrameBuffer& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 0;
  const std::size_t rowBytes = 3 * static_cast<std::size_t>(a.Width());
  for (std::int32_t y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), rowBytes) != 0) return y;
  }
  return -1;
}

int RunEventLoop(const std::function<void()>& action, int patienceMs) {
  QTimer patience;
  patience.setSingleShot(true);
  QObject::connect(&patience, &QTimer::timeout,
                   [] { QCoreApplication::exit(kLoopStillRunning); });
  patience.start(patienceMs);
  QTimer::singleShot(0, action);
  return QCoreApplication::exec();
}

bool EveryPixelIs(const graph3d::FrameBuffer& image, std::uint8_t blue,
                  std::uint8_t green, std::uint8_t red) {
  for (std::int32_t y = 0; y < image.Height(); ++y) {
    const std::uint8_t* row = image.ScanLine(y);
    for (std::int32_t x = 0; x < image.Width(); ++x) {
      if (row[3 * x] != blue || row[3 * x + 1] != green ||
          row[3 * x + 2] != red) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace persplot::gui::testing
