// Time from a click on Exit (or on Start) to its effect while the plot is
// inside one evaluation of 1.0000000000000002^2147483647, which alone takes
// seconds: Exit until the event loop has ended and the worker is joined,
// Start until the new default plot is on screen. Then Exit while the modern
// picture of a 3000 x 3000 lattice is painted.
//   gui_exit_latency [REPETITIONS]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/gui/bench_support.h"
#include "gui/control_panel.h"
#include "gui/view_settings.h"
#include "gui/view_window.h"

using namespace persplot::gui;
using persplot::Renderer;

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

// Exit once the painting has begun, drawing the axes in from the kept
// surface, so that no evaluation is under way.
double ExitWhilePaintingMilliseconds(bench::SilentPresenter& presenter) {
  double milliseconds = -1.0;
  {
    TControl_Panel panel(&presenter);
    panel.show();
    ViewWindow* view = panel.View();
    view->ModernAction()->trigger();
    view->resize(1400, 1000);
    for (const char* name : {"EditSegmX", "EditSegmY"}) {
      panel.findChild<QLineEdit*>(name)->setText(QStringLiteral("3000"));
    }
    panel.findChild<QLineEdit*>("EditRov")->setText(QStringLiteral("x*y"));
    QTest::mouseClick(Button(panel, "Start_Button"), Qt::LeftButton);
    while (panel.Busy()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QObject::connect(view->statusBar(), &QStatusBar::messageChanged, &panel,
                     [&](const QString& message) {
                       if (message != QLatin1String("Drawing")) return;
                       QElapsedTimer sinceExit;
                       sinceExit.start();
                       panel.Exit();
                       milliseconds = sinceExit.nsecsElapsed() / 1e6;
                     });
    QTimer::singleShot(0, [view] { view->AxesAction()->trigger(); });
    QCoreApplication::exec();
  }
  // The next run starts from the classic picture again.
  RememberRenderer(Renderer::kClassic);
  RememberLook(persplot::ModernLook());
  RememberModernGeometry({});
  return milliseconds;
}

void Report(const char* what, const std::vector<double>& sample) {
  const bench::Spread spread = bench::SpreadOf(sample);
  std::printf("%s (%s, %zu runs): median %.2f ms, min %.2f, max %.2f\n",
              what, qPrintable(QGuiApplication::platformName()), sample.size(),
              spread.median, spread.lowest, spread.highest);
}

}  // namespace

int main(int argc, char** argv) {
  bench::KeepSettingsApart();
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::stoi(argv[1])) : 9;
  bench::SilentPresenter presenter;
  std::vector<double> exits, starts, paintingExits;
  for (int i = 0; i < repetitions; ++i) {
    exits.push_back(ExitMilliseconds(presenter));
    starts.push_back(StartMilliseconds(presenter));
  }
  for (int i = 0; i < repetitions; ++i) {
    paintingExits.push_back(ExitWhilePaintingMilliseconds(presenter));
  }
  Report("Exit to the end of the event loop during a slow evaluation", exits);
  Report("Start to the new default plot on screen during a slow evaluation",
         starts);
  Report("Exit while a 3000 x 3000 lattice is painted", paintingExits);
  return 0;
}
