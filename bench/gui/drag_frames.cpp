// Frames a second while the user drags the surface round: mouse moves
// arrive far faster than frames can be drawn, and every picture the view
// window shows counts. Modern picture at 30, 100, 300, 1000 and 2000
// segments each way (the frames of a drag draw at most 250 of them a
// side), classic at 30 and 100.
//   gui_drag_frames [SECONDS_PER_CASE]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <cstdio>
#include <string>

#include "bench/gui/bench_support.h"
#include "gui/control_panel.h"
#include "gui/image_view.h"
#include "gui/view_window.h"

using namespace persplot::gui;
using persplot::Renderer;

namespace {

struct DragCase {
  Renderer renderer;
  const char* name;
  int segments;
};

constexpr DragCase kCases[] = {
    {Renderer::kModern, "modern", 30},  {Renderer::kModern, "modern", 100},
    {Renderer::kModern, "modern", 300}, {Renderer::kModern, "modern", 1000},
    {Renderer::kModern, "modern", 2000}, {Renderer::kClassic, "classic", 30},
    {Renderer::kClassic, "classic", 100},
};

void WaitForPicture(TControl_Panel& panel) {
  while (panel.Busy()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

double FramesPerSecond(TControl_Panel& panel, double seconds) {
  ImageView* image = panel.View()->Image();
  int frames = 0;
  const QMetaObject::Connection counting = QObject::connect(
      &panel, &TControl_Panel::pictureShown, [&] { ++frames; });
  QPoint at(100, 200);
  SendMouse(image, QEvent::MouseButtonPress, at);
  QElapsedTimer timer;
  timer.start();
  // A move every millisecond or so: round and round, up and down.
  int step = 0;
  while (timer.elapsed() < seconds * 1000) {
    ++step;
    at = QPoint(100 + step % 720, 200 + (step / 7) % 120 - 60);
    SendMouse(image, QEvent::MouseMove, at);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QTest::qSleep(1);
  }
  const double elapsed = timer.nsecsElapsed() / 1e9;
  QObject::disconnect(counting);
  SendMouse(image, QEvent::MouseButtonRelease, at);
  WaitForPicture(panel);
  return frames / elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  bench::KeepSettingsApart();
  QApplication app(argc, argv);
  const double seconds = argc > 1 ? std::stod(argv[1]) : 3.0;
  bench::SilentPresenter presenter;
  TControl_Panel panel(&presenter);
  panel.show();
  QTest::qWait(200);
  for (const DragCase& drag : kCases) {
    const QString segments = QString::number(drag.segments);
    panel.findChild<QLineEdit*>("EditSegmX")->setText(segments);
    panel.findChild<QLineEdit*>("EditSegmY")->setText(segments);
    panel.SetRenderer(drag.renderer);
    panel.Plocha();
    WaitForPicture(panel);
    std::printf("drag, %-7s %4d x %-4d (%s): %6.1f frames a second\n",
                drag.name, drag.segments, drag.segments,
                qPrintable(QGuiApplication::platformName()),
                FramesPerSecond(panel, seconds));
    std::fflush(stdout);
  }
  panel.SetRenderer(Renderer::kClassic);
  return 0;
}
