// How the program ends: Exit and closing the view window end the event
// loop, also in the middle of a plot; closing the control panel does not.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/control_panel.h"
#include "gui/view_window.h"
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
  QVERIFY(!panel_->View()->isVisible());
}

void LifetimeTest::exitDuringAPlotEndsTheLoopAndStopsThePlot() {
  Find<QLineEdit>(*panel_, "EditSegmY")->setText("200");
  Find<QLineEdit>(*panel_, "EditRov")->setText("x+0*1.0000000000000002^200000");
  const QImage before = panel_->View()->Picture();
  const int status = RunEventLoop(
      [&] {
        QTest::mouseClick(Button("Start_Button"), Qt::LeftButton);
        // Once the plot is under way (its cleared picture on screen).
        QTRY_VERIFY(panel_->View()->Picture() != before);
        QTest::mouseClick(Button("Exit_Button"), Qt::LeftButton);
      },
      60000);
  QCOMPARE(status, 0);
  QVERIFY(!panel_->View()->isVisible());
  // No row arrives after Exit: the plot has stopped.
  const QImage atExit = panel_->View()->Picture();
  QTest::qWait(200);
  QCOMPARE(panel_->View()->Picture(), atExit);
  QVERIFY(panel_->Busy());
}

void LifetimeTest::closingTheViewEndsTheLoop() {
  const int status = RunEventLoop([&] { panel_->View()->close(); });
  QCOMPARE(status, 0);
  QVERIFY(!panel_->View()->isVisible());
}

void LifetimeTest::closingThePanelOnlyHidesIt() {
  const int status = RunEventLoop([&] { panel_->close(); });
  QCOMPARE(status, kLoopStillRunning);
  QVERIFY(!panel_->isVisible());
  QVERIFY(panel_->View()->isVisible());
}

QTEST_MAIN(LifetimeTest)
#include "lifetime_test.moc"
