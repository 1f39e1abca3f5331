// Frames a second while the user drags a parameter's slider: every frame
// evaluates the lattice again on the render worker and paints it; every
// picture the view window shows counts. The modern picture of
// a * exp(-(x^2 + y^2) / w) at 30, 100 and 300 segments each way, in an
// 800 x 600 picture.
//   gui_slider_frames [SECONDS_PER_CASE]
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <cstdio>
#include <string>

#include "bench/gui/bench_support.h"
#include "gui/control_panel.h"
#include "gui/parameter_sliders.h"
#include "gui/view_window.h"

using namespace persplot::gui;
using persplot::Renderer;

namespace {

void WaitForPicture(TControl_Panel& panel) {
  while (panel.Busy()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

// The slider held and moved a step every millisecond or so, back and
// forth over its range.
double FramesPerSecond(TControl_Panel& panel, QSlider* slider,
                       double seconds) {
  int frames = 0;
  const QMetaObject::Connection counting = QObject::connect(
      &panel, &TControl_Panel::pictureShown, [&] { ++frames; });
  slider->setSliderDown(true);
  QElapsedTimer timer;
  timer.start();
  int step = 0;
  const int span = slider->maximum() - slider->minimum();
  while (timer.elapsed() < seconds * 1000) {
    ++step;
    const int phase = step % (2 * span);
    slider->setValue(slider->minimum() + (phase < span ? phase : 2 * span - phase));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QTest::qSleep(1);
  }
  const double elapsed = timer.nsecsElapsed() / 1e9;
  QObject::disconnect(counting);
  slider->setSliderDown(false);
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
  panel.View()->resize(800, 600);
  QTest::qWait(200);
  panel.findChild<QLineEdit*>("EditRov")->setText("a * exp(-(x^2 + y^2) / w)");
  panel.SetRenderer(Renderer::kModern);
  WaitForPicture(panel);
  QSlider* slider = panel.Sliders()->Slider("w");
  for (const int segments : {30, 100, 300}) {
    const QString count = QString::number(segments);
    panel.findChild<QLineEdit*>("EditSegmX")->setText(count);
    panel.findChild<QLineEdit*>("EditSegmY")->setText(count);
    panel.Plocha();
    WaitForPicture(panel);
    const persplot::PictureSize size = panel.View()->PictureArea();
    std::printf("slider, modern %3d x %-3d, %dx%d (%s): %6.1f frames a second\n",
                segments, segments, size.width, size.height,
                qPrintable(QGuiApplication::platformName()),
                FramesPerSecond(panel, slider, seconds));
    std::fflush(stdout);
  }
  panel.SetRenderer(Renderer::kClassic);
  return 0;
}
