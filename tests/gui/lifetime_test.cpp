// How the program ends: Exit and closing the view window end the event
// loop, also in the middle of a plot; closing the control panel does not.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/gui/control_panel.h"
#include "app/gui/view_window.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;

class LifetimeTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void exitHidesTheViewAndEndsTheLoop();
  void exitDuringAPlotEndsTheLoopAndStopsThePlot();
  void closingTheViewEndsTheLoop();
  void closingThePanelOnlyHidesIt();

 private:
  QPushButton* Button(const char* name) {
    return Find<QPushButton>(*panel_, name);
  }
  RecordingPresenter* presenter_ = nullptr;
  TControl_Panel* panel_ = nullptr;
};

void LifetimeTest::init() {
  presenter_ = new RecordingPresenter;
  panel_ = new TControl_Panel(presenter_);
  panel_->show();
  QVERIFY(QTest::qWaitForWindowExposed(panel_));
}

void LifetimeTest::cleanup() {
  delete panel_;
  delete presenter_;
}

void LifetimeTest::exitHidesTheViewAndEndsTheLoop() {
  const int status = RunEventLoop(
      [&] { QTest::mouseClick(Button("Exit_Button"), Qt::LeftButton); });
  QCOMPARE(status, 0);
  QVERIFY(!panel_->Draw3D()->isVisible());
}

void LifetimeTest::exitDuringAPlotEndsTheLoopAndStopsThePlot() {
  Find<QLineEdit>(*panel_, "EditSegmY")->setText("200");
  bool exitClickedInPlot = false;
  const int status = RunEventLoop(
      [&] {
        // Runs in the plot's first event pass.
        QTimer::singleShot(0, [&] {
          QTest::mouseClick(Button("Exit_Button"), Qt::LeftButton);
          exitClickedInPlot = true;
        });
        QTest::mouseClick(Button("Start_Button"), Qt::LeftButton);
      },
      60000);
  QCOMPARE(status, 0);
  QVERIFY(exitClickedInPlot);
  QVERIFY(!panel_->Draw3D()->isVisible());
  // The walk stopped after its first row instead of reaching y = 2.
  QVERIFY(panel_->Draw3D()->Draw().VarY < -1.9);
}

void LifetimeTest::closingTheViewEndsTheLoop() {
  const int status = RunEventLoop([&] { panel_->Draw3D()->close(); });
  QCOMPARE(status, 0);
  QVERIFY(!panel_->Draw3D()->isVisible());
}

void LifetimeTest::closingThePanelOnlyHidesIt() {
  const int status = RunEventLoop([&] { panel_->close(); });
  QCOMPARE(status, kLoopStillRunning);
  QVERIFY(!panel_->isVisible());
  QVERIFY(panel_->Draw3D()->isVisible());
}

QTEST_MAIN(LifetimeTest)
#include "lifetime_test.moc"
