// How the program ends: Exit and closing the view window end the event
// loop, also in the middle of a plot; closing the control panel does not.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "gui/control_panel.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;

namespace {
// Lattices large enough that painting them takes a while, and cutting it
// short shows. ThreadSanitizer watches every access and makes the work
// ten times slower or more: there, smaller ones still paint for seconds,
// well beyond what Exit itself costs under it.
#if defined(__SANITIZE_THREAD__)
const char* const kLargeLattice = "2000";
const char* const kLargeVectorLattice = "150";
#else
const char* const kLargeLattice = "4000";
const char* const kLargeVectorLattice = "400";
#endif
}  // namespace

class LifetimeTest : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void exitHidesTheViewAndEndsTheLoop();
  void exitDuringAPlotEndsTheLoopAndStopsThePlot();
  void exitWhileALargeLatticeIsPaintedEndsThePainting();
  void exitWhileAVectorFileIsWrittenEndsItAndRemovesTheFile();
  void closingTheViewEndsTheLoop();
  void closingThePanelOnlyHidesIt();

 private:
  QPushButton* Button(const char* name) {
    return Find<QPushButton>(*panel_, name);
  }
};

void LifetimeTest::init() {
  QVERIFY(OpenPanel());
}

void LifetimeTest::cleanup() {
  ClosePanel();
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

// The modern picture of a large lattice takes a while to paint, even from
// the kept surface; Exit ends it between two rows of cells instead of
// waiting for the rest.
void LifetimeTest::exitWhileALargeLatticeIsPaintedEndsThePainting() {
  ViewWindow* view = panel_->View();
  view->ModernAction()->trigger();
  view->resize(1400, 1000);
  Find<QLineEdit>(*panel_, "EditSegmX")->setText(kLargeLattice);
  Find<QLineEdit>(*panel_, "EditSegmY")->setText(kLargeLattice);
  Find<QLineEdit>(*panel_, "EditRov")->setText("x*y");
  QTest::mouseClick(Button("Start_Button"), Qt::LeftButton);
  QVERIFY(WaitForPicture(*panel_, 120000));
  // Painting alone: the axes drawn in from the kept surface.
  view->AxesAction()->trigger();
  QVERIFY(WaitForPicture(*panel_, 120000));
  const QRegularExpressionMatch drawn =
      QRegularExpression("^Drawn in (\\d+) ms").match(view->Status());
  QVERIFY2(drawn.hasMatch(), qPrintable(view->Status()));
  const qint64 paintingMs = drawn.captured(1).toLongLong();
  QVERIFY2(paintingMs >= 100, qPrintable(view->Status()));

  qint64 exitMs = -1;
  connect(view->statusBar(), &QStatusBar::messageChanged, this,
          [&](const QString& message) {
            if (message != QLatin1String("Drawing") || exitMs >= 0) return;
            QElapsedTimer exiting;
            exiting.start();
            panel_->Exit();  // joins the render worker
            exitMs = exiting.elapsed();
          });
  const int status =
      RunEventLoop([&] { view->AxesAction()->trigger(); }, 60000);
  QCOMPARE(status, 0);
  QVERIFY(exitMs >= 0);
  qInfo("painting %lld ms, Exit while painting %lld ms", paintingMs, exitMs);
  // Waiting for the painting would take about paintingMs; half of it
  // leaves room for a busy machine that descheduled the worker at Exit.
  QVERIFY2(exitMs < paintingMs / 2,
           qPrintable(QStringLiteral("%1 of %2 ms").arg(exitMs).arg(paintingMs)));
  QVERIFY(!view->isVisible());
}

// Save Picture's PDF of a large lattice takes a while; Exit ends it between
// two rows of cells, and no half-written file is left behind.
void LifetimeTest::exitWhileAVectorFileIsWrittenEndsItAndRemovesTheFile() {
  ViewWindow* view = panel_->View();
  view->ModernAction()->trigger();
  Find<QLineEdit>(*panel_, "EditSegmX")->setText(kLargeVectorLattice);
  Find<QLineEdit>(*panel_, "EditSegmY")->setText(kLargeVectorLattice);
  QTest::mouseClick(Button("Start_Button"), Qt::LeftButton);
  QVERIFY(WaitForPicture(*panel_));
  QTemporaryDir dir;
  const QString whole = dir.filePath("whole.pdf");
  view->SetSavePathPrompt([whole] { return whole; });
  QSignalSpy saved(panel_, &TControl_Panel::pictureSaved);
  QElapsedTimer saving;
  saving.start();
  view->SavePicture();
  QTRY_VERIFY_WITH_TIMEOUT(saved.count() == 1, 60000);
  const qint64 savingMs = saving.elapsed();
  QVERIFY(presenter_->boxes.empty());
  QVERIFY(QFileInfo(whole).size() > 0);

  const QString cut = dir.filePath("cut.pdf");
  view->SetSavePathPrompt([cut] { return cut; });
  qint64 exitMs = -1;
  const int status = RunEventLoop(
      [&] {
        view->SavePicture();
        // Once the writing is under way.
        while (!QFile::exists(cut)) QTest::qSleep(1);
        QElapsedTimer exiting;
        exiting.start();
        panel_->Exit();  // joins the render worker
        exitMs = exiting.elapsed();
      },
      60000);
  QCOMPARE(status, 0);
  qInfo("saving %lld ms, Exit while saving %lld ms", savingMs, exitMs);
  // cairo still lays out what was drawn before the cut (not written), so
  // the sooner the cut the sooner Exit.
  QVERIFY2(exitMs >= 0 && exitMs < savingMs / 2,
           qPrintable(QStringLiteral("%1 of %2 ms").arg(exitMs).arg(savingMs)));
  QVERIFY(!QFile::exists(cut));
  QVERIFY(presenter_->boxes.empty());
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

PERSPLOT_GUI_TEST(lifetime, LifetimeTest)
#include "lifetime_test.moc"
