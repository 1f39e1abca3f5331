// Start: the plot on screen, its messages and faults, and a Start pressed
// while a plot is running. The plot runs on the render worker; each test
// waits for the picture it asked for.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "graph3d/expr/messages.h"
#include "gui/control_panel.h"
#include "gui/image_view.h"
#include "gui/picture_export.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;

// Checks what a press of Start leaves behind: the picture, the message boxes, the status text and
// the busy state. A test sets fields by object name, presses Start, waits for the plot to end, and
// in many cases compares the view's picture with one drawn headlessly from the same field values.
// Qt Test runs init() and cleanup() around each test function and each data row, so every case
// opens its own panel. Boxes land in the fixture's presenter_, except in the one test that builds
// a panel with real ones. QObject stays the first base class, as moc requires.
class PlotTest : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void startDrawsWhatAHeadlessPlotDraws();
  void startAfterEditingX1UsesTheCorrectedY2();
  void compileErrorShowsOneBoxOverTheClearedPicture();
  void formulaBoxSaysWhatIsWrongAndWhere_data();
  void formulaBoxSaysWhatIsWrongAndWhere();
  void evaluationErrorShowsItsMessageAfterTheRowsBeforeIt();
  void faultShowsTheErrorBoxAndTheProgramCarriesOn();
  void startDuringAPlotRunsTheNewPlotAndStopsTheOldOne();
  void formulaMessageIsAModalCriticalBoxWithOneOk();
  void modernFormulaWithNoValueAnywhereIsABox_data();
  void modernFormulaWithNoValueAnywhereIsABox();
  void fieldTextThatIsNoPlainNumberIsWarnedAbout();
  void escapeCancelsARunningPlot();
  void statusStaysWhileAMenuIsOpen();
  void rejectedFieldKeepsTheModernPicture();

 private:
  void SetField(const char* name, const QString& text);
  void ClickStart();
  // A reference to the view's own picture, not a snapshot: a test that needs an earlier state has
  // to copy it before the next Start.
  const QImage& Picture() { return panel_->View()->Picture(); }
};

void PlotTest::init() {
  // When a check in init() fails, Qt Test skips the test function, so no test body runs without an
  // open panel.
  QVERIFY(OpenPanel());
}

void PlotTest::cleanup() {
  ClosePanel();
}

void PlotTest::SetField(const char* name, const QString& text) {
  Find<QLineEdit>(*panel_, name)->setText(text);
}

// Start only queues work for the render worker, so a picture or box checked without this wait
// could still belong to the plot before. A failed check here returns from this helper only.
void PlotTest::ClickStart() { QVERIFY(StartAndWait(*panel_)); }

void PlotTest::startDrawsWhatAHeadlessPlotDraws() {
  ClickStart();
  QVERIFY(presenter_->boxes.empty());
  const graph3d::FrameBuffer expected = HeadlessPicture(persplot::EditFields{});
  QCOMPARE(FirstDifferentRow(Picture(), expected), -1);
  // Guards against two equally empty pictures passing the comparison above. The colour is given
  // blue first: 230, 255, 255 is the pale yellow background that Qt calls QColor(255, 255, 230).
  QVERIFY(!EveryPixelIs(Picture(), 230, 255, 255));

  // The image control shows exactly those bytes.
  const QImage shown = panel_->View()->Image()->grab().toImage();
  QCOMPARE(shown.convertToFormat(QImage::Format_RGB888),
           CopyFrameBuffer(expected).convertToFormat(QImage::Format_RGB888));
}

void PlotTest::startAfterEditingX1UsesTheCorrectedY2() {
  panel_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(panel_));
  auto* editX1 = Find<QLineEdit>(*panel_, "EditX1");
  QTest::mouseClick(editX1, Qt::LeftButton);
  editX1->selectAll();
  // The typed text equals the initial one, so the correction has to come from leaving the field
  // and not from a changed value.
  QTest::keyClicks(editX1, "-3.5");
  ClickStart();

  // In a square client area y2 is y1 plus the width of the x range: -4 + (3 - -3.5) = 2.50, where
  // the initial text was 2.25.
  QCOMPARE(Find<QLineEdit>(*panel_, "EditY2")->text(), QString("2.50"));
  persplot::EditFields corrected;
  corrected.EditY2 = "2.50";
  QCOMPARE(FirstDifferentRow(Picture(), HeadlessPicture(corrected)), -1);
  // Proves that the corrected y2 is visible in the picture; otherwise the comparison above would
  // also pass with the old value.
  QVERIFY(FirstDifferentRow(Picture(), HeadlessPicture({})) != -1);
}

void PlotTest::compileErrorShowsOneBoxOverTheClearedPicture() {
  SetField("EditRov", "(x");
  bool clearedWhileShown = false;
  // Runs while the box is up, which is the only moment that shows the picture was cleared before
  // the message and not after it.
  presenter_->onShow = [&] {
    clearedWhileShown = EveryPixelIs(Picture(), 230, 255, 255);
  };
  ClickStart();
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(presenter_->boxes[0].title, QString("Error"));
  QCOMPARE(presenter_->boxes[0].message,
           QString::fromUtf8(graph3d::message::kBadExpression));
  QCOMPARE(presenter_->boxes[0].message, QString("Chybny vyraz"));
  QCOMPARE(presenter_->boxes[0].detail,
           QString("Bad expression at column 1 (“(x”): “(” is never closed"));
  QVERIFY(clearedWhileShown);
  QVERIFY(EveryPixelIs(Picture(), 230, 255, 255));
}

// The language's own message stays; the line under it says in English
// what is wrong and at which column.
void PlotTest::formulaBoxSaysWhatIsWrongAndWhere_data() {
  QTest::addColumn<bool>("modern");
  QTest::addColumn<QString>("formula");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("detail");
  // Columns count from 1: in "sin x" the blank is the fourth character, and in "x+1.2.3" the bad
  // number begins at the third.
  QTest::newRow("classic blank")
      << false << "sin x" << "Chybny vyraz"
      << "Bad expression at column 4 (“ x”): a blank is not part of the "
         "language";
  QTest::newRow("classic number")
      << false << "x+1.2.3" << "Chybne cislo"
      << "Bad number at column 3 (“1.2.3”): “1.2.3” has more than one point";
  QTest::newRow("classic evaluation")
      << false << "2x" << "Chybný výraz"
      << "Bad expression at column 2 (“x”): an operator is missing before "
         "“x”";
  QTest::newRow("modern")
      << true << "sin x + (y" << "column 5: operator expected"
      << "The formula from column 5 on: “x + (y”";
}

void PlotTest::formulaBoxSaysWhatIsWrongAndWhere() {
  QFETCH(bool, modern);
  QFETCH(QString, formula);
  QFETCH(QString, message);
  QFETCH(QString, detail);
  if (modern) panel_->View()->ModernAction()->trigger();
  SetField("EditRov", formula);
  ClickStart();
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(presenter_->boxes[0].message, message);
  QCOMPARE(presenter_->boxes[0].detail, detail);
}

void PlotTest::evaluationErrorShowsItsMessageAfterTheRowsBeforeIt() {
  // The walk goes from y = 2 down; ln(y) fails in the row reaching y <= 0.
  SetField("EditRov", "ln(y)");
  // The initial bounds swapped, so that positive y comes first. With 30 segments a row is 4/30
  // high, and y gets to 0 after 15 of them, which leaves drawn rows above the failure.
  SetField("EditBoundY1", "2");
  SetField("EditBoundY2", "-2");
  bool rowsDrawnWhileShown = false;
  presenter_->onShow = [&] {
    rowsDrawnWhileShown = !EveryPixelIs(Picture(), 230, 255, 255);
  };
  ClickStart();

  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(presenter_->boxes[0].message,
           QString::fromUtf8(graph3d::message::kBadLogArgument));
  QCOMPARE(presenter_->boxes[0].detail,
           QString("Inadmissible argument of ln"));
  QVERIFY(rowsDrawnWhileShown);
  std::string headlessMessage;
  const graph3d::FrameBuffer expected =
      HeadlessPicture(panel_->ReadEditFields(), &headlessMessage);
  // The headless run stops at the same point, so both its message and its partly drawn picture
  // must match the window's.
  QCOMPARE(presenter_->boxes[0].message,
           QString::fromStdString(headlessMessage));
  QCOMPARE(FirstDifferentRow(Picture(), expected), -1);
  // The walk stopped near y = 0, half-way down: the lower half of the
  // picture is still the background.
  const QImage shown = Picture().convertToFormat(QImage::Format_RGB888);
  QCOMPARE(shown.pixelColor(250, 490), QColor(255, 255, 230));
}

void PlotTest::faultShowsTheErrorBoxAndTheProgramCarriesOn() {
  SetField("EditSegmX", "0");
  ClickStart();
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(presenter_->boxes[0].message,
           QString("Floating point division by zero"));
  // A fault carries the program's name as its title, while an error in the formula is titled
  // "Error".
  QCOMPARE(presenter_->boxes[0].title, QApplication::applicationDisplayName());
  // The line under it names the field, as the command line does.
  QCOMPARE(presenter_->boxes[0].detail,
           QString("No. of Segments (x) '0' makes 0 segments: at least 1 is "
                   "needed (30 by default)"));
  QVERIFY(EveryPixelIs(Picture(), 230, 255, 255));

  SetField("EditSegmX", "30");
  ClickStart();
  // The presenter keeps the boxes of the whole test, so a count still at 1 means the second plot
  // added none.
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(FirstDifferentRow(Picture(),
                             HeadlessPicture(persplot::EditFields{})),
           -1);
}

// The slow factor is multiplied by 0 and stays finite, so the first formula has the value of x.
// Its plane looks nothing like the default surface, and any row it draws too late shows up in the
// comparison.
void PlotTest::startDuringAPlotRunsTheNewPlotAndStopsTheOldOne() {
  // The first plot draws a tilted plane, slowly (two million
  // multiplications a point); once it has shown its first rows the user
  // types the default formula back and presses Start again.
  SetField("EditRov", "x+0*1.0000000000000002^2000000");
  QTest::mouseClick(Find<QPushButton>(*panel_, "Start_Button"),
                    Qt::LeftButton);
  // The tooltip counts the rows on screen.
  const QRegularExpression rowsShown("^Plotting: [1-9][0-9]* of 30 rows$");
  QTRY_VERIFY(rowsShown.match(panel_->View()->toolTip()).hasMatch());
  QVERIFY(panel_->Busy());
  QVERIFY(!EveryPixelIs(Picture(), 230, 255, 255));
  // White is the picture at startup and pale yellow the cleared one; being neither, the picture
  // must hold rows of the first plot.
  QVERIFY(!EveryPixelIs(Picture(), 255, 255, 255));
  SetField("EditRov", "-4*exp(-x^2-y^2)");
  ClickStart();

  // Had the first plot gone on, its plane would cover the later rows.
  QCOMPARE(FirstDifferentRow(Picture(),
                             HeadlessPicture(persplot::EditFields{})),
           -1);
  // Leaves time for rows the stopped plot may still have under way; the picture must be unchanged
  // after it.
  QTest::qWait(100);
  QCOMPARE(FirstDifferentRow(Picture(),
                             HeadlessPicture(persplot::EditFields{})),
           -1);
  QVERIFY(presenter_->boxes.empty());
}

void PlotTest::formulaMessageIsAModalCriticalBoxWithOneOk() {
  TControl_Panel realPanel;  // real message boxes
  realPanel.show();
  QVERIFY(QTest::qWaitForWindowExposed(&realPanel));
  Find<QLineEdit>(realPanel, "EditRov")->setText("(x");
  QString text;
  QString informative;
  QMessageBox::StandardButtons buttons;
  // Starts as a value the test does not accept, so a box that never appears fails the last
  // comparison.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QTimer poll;
  // The modal box holds up the Start until it is closed, so a timer has to read it and press Ok
  // from within the box's own event loop. Ticks before the box is up find no modal widget and do
  // nothing.
  connect(&poll, &QTimer::timeout, this, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    text = box->text();
    informative = box->informativeText();
    buttons = box->standardButtons();
    icon = box->icon();
    box->button(QMessageBox::Ok)->click();
  });
  poll.start(10);
  QVERIFY(StartAndWait(realPanel));
  poll.stop();
  QCOMPARE(text, QString("Chybny vyraz"));
  QCOMPARE(informative,
           QString("Bad expression at column 1 (“(x”): “(” is never closed"));
  QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(icon, QMessageBox::Critical);
}

// A modern picture with no point to draw is told as a formula that fails:
// a box with the modern language's message, in English already.
void PlotTest::modernFormulaWithNoValueAnywhereIsABox_data() {
  QTest::addColumn<QString>("formula");
  QTest::addColumn<QString>("message");
  // -1-x^2 is at most -1 and x-x is 0 for every x, so neither formula has a value at any grid
  // point.
  QTest::newRow("no value") << "sqrt(-1-x^2)"
                            << "square root of a negative number";
  QTest::newRow("division") << "1/(x-x)" << "division by zero";
}

void PlotTest::modernFormulaWithNoValueAnywhereIsABox() {
  QFETCH(QString, formula);
  QFETCH(QString, message);
  panel_->View()->ModernAction()->trigger();
  SetField("EditRov", formula);
  ClickStart();
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(presenter_->boxes[0].title, QStringLiteral("Error"));
  QCOMPARE(presenter_->boxes[0].message, message);
  QCOMPARE(presenter_->boxes[0].detail, QString());
}

// About two seconds a point: the plot would run for an hour.
void PlotTest::escapeCancelsARunningPlot() {
  // The base is just above 1, so even this power stays close to 1: the plot is slow but never
  // overflows, and only Escape can end it early.
  SetField("EditRov", "1.0000000000000002^2147483647");
  QTest::mouseClick(Find<QPushButton>(*panel_, "Start_Button"),
                    Qt::LeftButton);
  QVERIFY(panel_->Busy());
  panel_->View()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(panel_->View()));
  QTest::keyClick(panel_->View(), Qt::Key_Escape);
  // Checked without waiting: the key press itself must end the busy state, not some later answer
  // from the worker.
  QVERIFY(!panel_->Busy());
  QCOMPARE(panel_->View()->Status(), QString("Cancelled"));
  QTest::qWait(300);  // whatever the cancelled plot still sends is dropped
  QCOMPARE(panel_->View()->Status(), QString("Cancelled"));
  QVERIFY(presenter_->boxes.empty());
  // The next Start draws as ever.
  SetField("EditRov", "-4*exp(-x^2-y^2)");
  ClickStart();
  QCOMPARE(FirstDifferentRow(Picture(), HeadlessPicture({})), -1);
}

// A hovered menu item sends its (empty) status tip to the window.
void PlotTest::statusStaysWhileAMenuIsOpen() {
  panel_->View()->ModernAction()->trigger();
  ClickStart();
  QStatusBar* bar = panel_->View()->statusBar();
  const QString drawn = bar->currentMessage();
  QVERIFY(drawn.startsWith("Drawn in"));
  // By default a QMainWindow shows a status tip in its status bar, so an empty tip would wipe the
  // "Drawn in" message.
  QStatusTipEvent tip{QString()};
  QApplication::sendEvent(panel_->View(), &tip);
  QCOMPARE(bar->currentMessage(), drawn);
  QCOMPARE(bar->accessibleName(), QString("Status"));
}

void PlotTest::rejectedFieldKeepsTheModernPicture() {
  panel_->View()->ModernAction()->trigger();
  ClickStart();
  // A copy to compare with later. In classic mode a rejected field leaves a cleared picture; in
  // modern mode the last good one has to stay.
  const QImage before = Picture();
  SetField("EditD", "0");
  ClickStart();
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QVERIFY(presenter_->boxes[0].message.contains("must be greater than 0"));
  QCOMPARE(Picture(), before);
}

void PlotTest::fieldTextThatIsNoPlainNumberIsWarnedAbout() {
  // Reading stops at the comma, so the plot runs with 7. That earns a note at the end of the
  // status, not a box.
  SetField("EditD", "7,5");
  ClickStart();
  QVERIFY(presenter_->boxes.empty());
  QVERIFY2(panel_->View()->Status().endsWith(
               "; Center Dist. '7,5' is not a plain number; read as 7"),
           qPrintable(panel_->View()->Status()));
}

// The moc include below is needed because a class with Q_OBJECT is declared in this source file
// and not in a header.
PERSPLOT_GUI_TEST(plot, PlotTest)

#include "plot_test.moc"
