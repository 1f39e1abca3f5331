// Time from a click on Exit (or on Start) to its effect while the plot is
// inside one evaluation of 1.0000000000000002^2147483647, which alone takes
// seconds: Exit until the event loop has ended and the worker is joined,
// Start until the new default plot is on screen.
//   gui_exit_latency [REPETITIONS]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/gui/bench_support.h"
#include "gui/control_panel.h"

using namespace persplot::gui;

namespace {

const QString kSlowFormula = QStringLiteral("1.0000000000000002^2147483647");
constexpr int kInsideTheEvaluationMs = 200;

QPushButton* Button(TControl_Panel& panel, const char* name) {
  return panel.findChild<QPushButton*>(name);
}

double ExitMilliseconds(bench::SilentPresenter& presenter) {
  TControl_Panel panel(&presenter);
  panel.show();
  panel.findChild<QLineEdit*>("EditRov")->setText(kSlowFormula);
  QElapsedTimer sinceExit;
  QTimer::singleShot(0, [&] {
    QTest::mouseClick(Button(panel, "Start_Button"), Qt::LeftButton);
    QTimer::singleShot(kInsideTheEvaluationMs, [&] {
      sinceExit.start();
      QTest::mouseClick(Button(panel, "Exit_Button"), Qt::LeftButton);
    });
  });
  QCoreApplication::exec();
  return sinceExit.nsecsElapsed() / 1e6;
}

double StartMilliseconds(bench::SilentPresenter& presenter) {
  TControl_Panel panel(&presenter);
  panel.show();
  QLineEdit* formula = panel.findChild<QLineEdit*>("EditRov");
  formula->setText(kSlowFormula);
  QTest::mouseClick(Button(panel, "Start_Button"), Qt::LeftButton);
  QTest::qWait(kInsideTheEvaluationMs);
  formula->setText(QStringLiteral("-4*exp(-x^2-y^2)"));
  QElapsedTimer sinceStart;
  sinceStart.start();
  QTest::mouseClick(Button(panel, "Start_Button"), Qt::LeftButton);
  while (panel.Busy()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return sinceStart.nsecsElapsed() / 1e6;
}

void Report(const char* what, const std::vector<double>& sample) {
  const bench::Spread spread = bench::SpreadOf(sample);
  std::printf("%s during a slow evaluation (%s, %zu runs): median %.2f ms, "
              "min %.2f, max %.2f\n",
              what, qPrintable(QGuiApplication::platformName()), sample.size(),
              spread.median, spread.lowest, spread.highest);
}

}  // namespace

int main(int argc, char** argv) {
  bench::KeepSettingsApart();
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::stoi(argv[1])) : 9;
  bench::SilentPresenter presenter;
  std::vector<double> exits, starts;
  for (int i = 0; i < repetitions; ++i) {
    exits.push_back(ExitMilliseconds(presenter));
    starts.push_back(StartMilliseconds(presenter));
  }
  Report("Exit to the end of the event loop", exits);
  Report("Start to the new default plot on screen", starts);
  return 0;
}
