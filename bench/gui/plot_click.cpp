// Times the desktop program's Start: a real mouse click on Start_Button runs
// the whole plot, 30 synchronous row repaints included, before it returns.
//   gui_plot_click [REPETITIONS]
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/control_panel.h"
#include "gui/message_presenter.h"

namespace {

// Records instead of showing boxes, so that nothing blocks.
class SilentPresenter : public persplot::gui::MessagePresenter {
 public:
  void ShowError(QWidget*, const QString&, const QString& text,
                 const QString&) override {
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::stoi(argv[1])) : 50;
  SilentPresenter presenter;
  persplot::gui::TControl_Panel panel(&presenter);
  panel.show();
  QTest::qWait(200);  // both windows mapped and painted once
  auto* start = panel.findChild<QPushButton*>("Start_Button");

  std::vector<double> milliseconds;
  for (int i = 0; i < repetitions; ++i) {
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(start, Qt::LeftButton);
    milliseconds.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf(
      "default plot, click to last repaint (%s, %d runs): median %.2f ms, "
      "min %.2f, max %.2f\n",
      qPrintable(QGuiApplication::platformName()), repetitions,
      milliseconds[milliseconds.size() / 2], milliseconds.front(),
      milliseconds.back());
  return 0;
}
