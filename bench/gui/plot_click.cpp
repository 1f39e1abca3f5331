// Times the desktop program's Start: from a real mouse click on Start_Button
// to the last repaint of the default plot, which the render worker draws
// row by row while the GUI thread shows each row.
//   gui_plot_click [REPETITIONS]
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/gui/bench_support.h"
#include "gui/control_panel.h"

using namespace persplot::gui;

int main(int argc, char** argv) {
  bench::KeepSettingsApart();
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::stoi(argv[1])) : 50;
  bench::SilentPresenter presenter;
  TControl_Panel panel(&presenter);
  panel.show();
  QTest::qWait(200);  // both windows mapped and painted once
  auto* start = panel.findChild<QPushButton*>("Start_Button");

  std::vector<double> milliseconds;
  for (int i = 0; i < repetitions; ++i) {
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(start, Qt::LeftButton);
    while (panel.Busy()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    milliseconds.push_back(timer.nsecsElapsed() / 1e6);
  }
  const bench::Spread spread = bench::SpreadOf(milliseconds);
  std::printf(
      "default plot, click to last repaint (%s, %d runs): median %.2f ms, "
      "min %.2f, max %.2f\n",
      qPrintable(QGuiApplication::platformName()), repetitions, spread.median,
      spread.lowest, spread.highest);
  return 0;
}
