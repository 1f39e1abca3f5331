// The y-range correction: leaving a field of the picture's window (or
// EditBoundX1) rewrites EditY2 from the view window's client area.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui/control_panel.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;

// Checks when EditY2 is recomputed and to what value. The tests set the window fields, give the
// panel the focus, enter a field by mouse and leave it by Tab, by a press on Start or by switching
// windows, then read EditY2. The expected values follow y2 = y1 + (x2 - x1) * height / width of
// the view's client area, shown with two decimals. An EditY2 still at its initial 2.25 is the sign
// that no correction took place, since the initial fields would give 2.50.
class SetY2Test : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void leavingAFieldRewritesEditY2_data();
  void leavingAFieldRewritesEditY2();
  void leavingByClickingStartAlsoCounts();
  void deactivatingThePanelIsNotLeaving();
  void otherFieldsDoNotRewriteEditY2();
  void anOverflowShowsTheFaultAndKeepsEditY2();

 private:
  void ActivatePanel();
};

void SetY2Test::init() {
  QVERIFY(OpenPanel());
}

void SetY2Test::cleanup() {
  ClosePanel();
}

// Focus events reach the fields only while the panel is the active window.
void SetY2Test::ActivatePanel() {
  panel_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(panel_));
}

void SetY2Test::leavingAFieldRewritesEditY2_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("x1");
  QTest::addColumn<QString>("x2");
  QTest::addColumn<QString>("y1");
  QTest::addColumn<QSize>("client");
  QTest::addColumn<QString>("expected");
  const QSize square(500, 500);
  // -4 + 6.5 * 500 / 500 = 2.50; the rows with x from -1 to 1 give -10 + 2 = -8.00.
  QTest::newRow("initial texts") << "EditX1" << "-3.5" << "3" << "-4" << square
                                 << "2.50";
  QTest::newRow("EditX1") << "EditX1" << "-1" << "1" << "-10" << square
                          << "-8.00";
  QTest::newRow("EditX2") << "EditX2" << "-1" << "1" << "-10" << square
                          << "-8.00";
  QTest::newRow("EditY1") << "EditY1" << "-1" << "1" << "-10" << square
                          << "-8.00";
  // EditBoundX1 holds 100 here, so the result can be -8.00 only if leaving it triggers the
  // correction without its own value being used.
  QTest::newRow("EditBoundX1 reads the window fields")
      << "EditBoundX1" << "-1" << "1" << "-10" << square << "-8.00";
  // Half the height halves the y range: -4 + 6.5 * 250 / 500 = -0.75.
  QTest::newRow("500 x 250") << "EditX1" << "-3.5" << "3" << "-4"
                             << QSize(500, 250) << "-0.75";
}

void SetY2Test::leavingAFieldRewritesEditY2() {
  QFETCH(QString, field);
  QFETCH(QString, x1);
  QFETCH(QString, x2);
  QFETCH(QString, y1);
  QFETCH(QSize, client);
  QFETCH(QString, expected);
  panel_->View()->resize(client);
  // The window system may apply a resize later, and the correction depends on the client size, so
  // the new size must be in place before a field is left.
  QTRY_COMPARE(panel_->View()->size(), client);
  Find<QLineEdit>(*panel_, "EditX1")->setText(x1);
  Find<QLineEdit>(*panel_, "EditX2")->setText(x2);
  Find<QLineEdit>(*panel_, "EditY1")->setText(y1);
  Find<QLineEdit>(*panel_, "EditBoundX1")->setText("100");  // does not enter
  ActivatePanel();
  auto* edit = Find<QLineEdit>(*panel_, field.toUtf8().constData());
  QTest::mouseClick(edit, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), edit);
  // Neither setting the texts nor entering the field may rewrite EditY2; only the Tab below does.
  QCOMPARE(Find<QLineEdit>(*panel_, "EditY2")->text(), QString("2.25"));

  QTest::keyClick(edit, Qt::Key_Tab);
  QCOMPARE(Find<QLineEdit>(*panel_, "EditY2")->text(), expected);
  QVERIFY(presenter_->boxes.empty());
}

void SetY2Test::leavingByClickingStartAlsoCounts() {
  ActivatePanel();
  auto* editY1 = Find<QLineEdit>(*panel_, "EditY1");
  QTest::mouseClick(editY1, Qt::LeftButton);
  // The press moves the focus to Start; EditY2 is rewritten before the
  // click would run a plot.
  QTest::mousePress(Find<QPushButton>(*panel_, "Start_Button"), Qt::LeftButton);
  QCOMPARE(Find<QLineEdit>(*panel_, "EditY2")->text(), QString("2.50"));
  // Completes the click only after the check, so the rewrite seen above cannot be the work of a
  // plot.
  QTest::mouseRelease(Find<QPushButton>(*panel_, "Start_Button"),
                      Qt::LeftButton);
}

void SetY2Test::deactivatingThePanelIsNotLeaving() {
  ActivatePanel();
  QTest::mouseClick(Find<QLineEdit>(*panel_, "EditX1"), Qt::LeftButton);
  // Qt sends a focus-out event when a window is deactivated too, so the field must tell this apart
  // from a move to another control.
  panel_->View()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(panel_->View()));
  QCOMPARE(Find<QLineEdit>(*panel_, "EditY2")->text(), QString("2.25"));
}

void SetY2Test::otherFieldsDoNotRewriteEditY2() {
  ActivatePanel();
  auto* editX2Bound = Find<QLineEdit>(*panel_, "EditBoundX2");
  QTest::mouseClick(editX2Bound, Qt::LeftButton);
  QTest::keyClick(editX2Bound, Qt::Key_Tab);
  QCOMPARE(Find<QLineEdit>(*panel_, "EditY2")->text(), QString("2.25"));
}

void SetY2Test::anOverflowShowsTheFaultAndKeepsEditY2() {
  // Each bound is a finite double, but their difference of 2e308 is beyond the largest one, about
  // 1.8e308. The correction must then report the fault once and leave the old text alone.
  Find<QLineEdit>(*panel_, "EditX1")->setText("-1e308");
  Find<QLineEdit>(*panel_, "EditX2")->setText("1e308");
  ActivatePanel();
  auto* editX2 = Find<QLineEdit>(*panel_, "EditX2");
  QTest::mouseClick(editX2, Qt::LeftButton);
  QTest::keyClick(editX2, Qt::Key_Tab);
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(presenter_->boxes[0].message, QString("Floating point overflow"));
  QCOMPARE(Find<QLineEdit>(*panel_, "EditY2")->text(), QString("2.25"));
}

PERSPLOT_GUI_TEST(set_y2, SetY2Test)
#include "set_y2_test.moc"
