// Both windows as the program starts: captions, places, sizes, the initial
// texts, the focus, the Tab order, the view's panel and image.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui/control_panel.h"
#include "gui/image_view.h"
#include "gui/picture_export.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;

// Pins down the state of both windows before the user does anything: geometry, captions, initial
// texts, fonts, focus and the blank picture. Each test builds its own control panel, which creates
// the view window along with it, so no state passes from one test to the next. The presenter is
// declared before the panel and therefore outlives it, since locals are destroyed in reverse
// order. Tests that only read properties never show the panel; those about focus or position show
// it and wait for the window system first.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void windowsHaveTheirCaptionsPlacesAndSizes();
  void controlsStandWhereTheFormPutsThem_data();
  void controlsStandWhereTheFormPutsThem();
  void editFieldsHoldTheInitialTexts();
  void staticTextsHaveTheirLargerFonts();
  void startButtonHoldsTheFocusAndEditY2IsDisabled();
  void tabVisitsTheFieldsInTheFormsOrder();
  void viewShowsAWhitePictureOnePixelInsideThePanel();
  void resizingTheViewLeavesThePictureAsItIs();
};

void StartupTest::windowsHaveTheirCaptionsPlacesAndSizes() {
  RecordingPresenter presenter;
  TControl_Panel panel(&presenter);
  panel.show();
  // A window's position is reliable only once the window system has placed it, so the checks wait
  // until the panel is exposed.
  QVERIFY(QTest::qWaitForWindowExposed(&panel));
  ViewWindow* view = panel.View();

  QCOMPARE(panel.windowTitle(), QString("Linear Perspective - Control Panel"));
  // pos() is the window's outer top-left corner, size() its client area.
  QCOMPARE(panel.pos(), QPoint(194, 110));
  QCOMPARE(panel.size(), QSize(337, 230));
  QCOMPARE(view->windowTitle(), QString("z=f(x,y) - Constant Shading"));
  QCOMPARE(view->pos(), QPoint(370, 100));
  QCOMPARE(view->size(), QSize(500, 500));
  QVERIFY(view->isVisible());
  QCOMPARE(view->Picture().size(), QSize(500, 500));
}

void StartupTest::controlsStandWhereTheFormPutsThem_data() {
  // The geometry is relative to the control's parent. An empty caption marks an edit field, for
  // which the test compares no text.
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("caption");
  QTest::newRow("Start") << "Start_Button" << QRect(276, 162, 40, 20) << "Start";
  QTest::newRow("Exit") << "Exit_Button" << QRect(276, 188, 40, 20) << "Exit";
  QTest::newRow("Show Edges") << "CheckBox1" << QRect(184, 120, 97, 17)
                              << "Show Edges";
  QTest::newRow("Perspective") << "StaticText10" << QRect(26, 33, 76, 20)
                               << "Perspective";
  QTest::newRow("Light") << "StaticText12" << QRect(8, 136, 32, 20) << "Light";
  QTest::newRow("segments") << "StaticText8" << QRect(218, 33, 106, 20)
                            << "No. of Segments.";
  QTest::newRow("formula label") << "StaticText4" << QRect(13, 7, 38, 20)
                                 << "f(x,y)=";
  QTest::newRow("formula") << "EditRov" << QRect(59, 7, 241, 21) << "";
  QTest::newRow("EditY2") << "EditY2" << QRect(231, 85, 39, 21) << "";
  QTest::newRow("light beta") << "EditBetaLight" << QRect(106, 188, 41, 21)
                              << "";
}

void StartupTest::controlsStandWhereTheFormPutsThem() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(QString, caption);
  RecordingPresenter presenter;
  TControl_Panel panel(&presenter);
  auto* control = panel.findChild<QWidget*>(name);
  // findChild() gives null for an unknown name; stopping here keeps the checks below from using
  // it.
  QVERIFY(control);
  // Only the width of a label is free to grow. Its corner and height must still match exactly, and
  // the return skips the strict comparison meant for the other controls.
  if (auto* label = qobject_cast<QLabel*>(control)) {
    // A static text may be wider than the form says, to fit its caption.
    QCOMPARE(label->pos(), geometry.topLeft());
    QCOMPARE(label->height(), geometry.height());
    QVERIFY(label->width() >= geometry.width());
    QCOMPARE(label->text(), caption);
    return;
  }
  QCOMPARE(control->geometry(), geometry);
  // QAbstractButton covers the push buttons and the check box alike, so "Show Edges" is compared
  // here too.
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    QCOMPARE(button->text(), caption);
  }
}

void StartupTest::editFieldsHoldTheInitialTexts() {
  RecordingPresenter presenter;
  TControl_Panel panel(&presenter);
  // EditY2 starts at 2.25 although the correction would make it 2.50 from these fields and a
  // square view: nothing is corrected until a field is left.
  const std::pair<const char*, const char*> expected[] = {
      {"EditRov", "-4*exp(-x^2-y^2)"}, {"EditX1", "-3.5"},
      {"EditX2", "3"},        {"EditY1", "-4"},         {"EditY2", "2.25"},
      {"EditSegmX", "30"},    {"EditSegmY", "30"},      {"EditBoundX1", "-2"},
      {"EditBoundX2", "2"},   {"EditBoundY1", "-2"},    {"EditBoundY2", "2"},
      {"EditAlfa", "20"},     {"EditBeta", "30"},       {"EditD", "7"},
      {"EditAlfaLight", "60"}, {"EditBetaLight", "30"},
  };
  for (const auto& [name, text] : expected) {
    QCOMPARE(Find<QLineEdit>(panel, name)->text(), QString(text));
  }
  QVERIFY(!Find<QCheckBox>(panel, "CheckBox1")->isChecked());
}

void StartupTest::staticTextsHaveTheirLargerFonts() {
  RecordingPresenter presenter;
  TControl_Panel panel(&presenter);
  // pixelSize() is -1 for a font set in points, so these checks also require the sizes to be given
  // in pixels.
  QCOMPARE(Find<QLabel>(panel, "StaticText10")->font().pixelSize(), 15);
  QCOMPARE(Find<QLabel>(panel, "StaticText17")->font().pixelSize(), 15);
  QCOMPARE(Find<QLabel>(panel, "StaticText12")->font().pixelSize(), 13);
  QCOMPARE(Find<QLineEdit>(panel, "EditX1")->font().pixelSize(), 10);
  QCOMPARE(Find<QPushButton>(panel, "Start_Button")->font().pixelSize(), 10);

  // Whatever face stands in for "MS Sans Serif", no caption is cut off.
  for (const QLabel* label : panel.findChildren<QLabel*>()) {
    // Measured with each label's own font, because the larger captions need more room than the
    // default font would suggest.
    const int textWidth =
        QFontMetrics(label->font()).horizontalAdvance(label->text());
    QVERIFY2(textWidth <= label->width(), qPrintable(label->objectName()));
  }
}

void StartupTest::startButtonHoldsTheFocusAndEditY2IsDisabled() {
  RecordingPresenter presenter;
  TControl_Panel panel(&presenter);
  panel.show();
  panel.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&panel));
  // focusWidget() is null while the application has no active window, hence the wait above.
  QCOMPARE(QApplication::focusWidget(),
           Find<QWidget>(panel, "Start_Button"));
  QVERIFY(!Find<QLineEdit>(panel, "EditY2")->isEnabled());
}

void StartupTest::tabVisitsTheFieldsInTheFormsOrder() {
  RecordingPresenter presenter;
  TControl_Panel panel(&presenter);
  panel.show();
  panel.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&panel));
  // The list begins with the control after Start_Button, which has the focus at first, and ends
  // with Start_Button again, so the 18 steps make one full round. EditY2 is missing because a
  // disabled field takes no focus.
  const QStringList expected = {
      "EditX1",      "EditX2",      "EditY1",        "Exit_Button",
      "EditBoundX1", "EditBoundX2", "EditBoundY1",   "EditBoundY2",
      "EditRov",     "EditAlfa",    "EditBeta",      "EditD",
      "EditSegmX",   "EditSegmY",   "EditAlfaLight", "EditBetaLight",
      "CheckBox1",   "Start_Button"};
  QStringList visited;
  for (int i = 0; i < expected.size(); ++i) {
    // The key goes to whichever control has the focus now, so each step depends on the one before.
    // A wrong stop shifts the rest of the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited, expected);
}

void StartupTest::viewShowsAWhitePictureOnePixelInsideThePanel() {
  RecordingPresenter presenter;
  TControl_Panel panel(&presenter);
  ViewWindow* view = panel.View();
  // The panel itself is never shown here, so the view has to appear on its own when the panel is
  // constructed.
  QVERIFY(QTest::qWaitForWindowExposed(view));
  QCOMPARE(view->Panel()->geometry(), QRect(0, 0, 500, 500));
  QCOMPARE(view->Panel()->frameWidth(), 1);
  // The image keeps its full 500 x 500 but starts at (1, 1), so it reaches one pixel past the
  // panel, which cuts off its last row and column.
  QCOMPARE(view->Image()->geometry(), QRect(1, 1, 500, 500));
  QVERIFY(EveryPixelIs(view->Picture(), 255, 255, 255));

  // On screen: the buffer's top-left 499 x 499 at (1, 1) of the client area.
  const QImage shown = view->grab().toImage().convertToFormat(
      QImage::Format_RGB888);
  QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::white));
  // The last visible pixel, which is (498, 498) of the picture. It lies where the panel's frame
  // would be, so the image must cover the frame there.
  QCOMPARE(shown.pixelColor(499, 499), QColor(Qt::white));
}

void StartupTest::resizingTheViewLeavesThePictureAsItIs() {
  RecordingPresenter presenter;
  TControl_Panel panel(&presenter);
  ViewWindow* view = panel.View();
  QVERIFY(QTest::qWaitForWindowExposed(view));
  // Wider and lower than before, so that neither stretching nor shrinking could go unnoticed. The
  // client size matters for the y-range correction, but the panel, the image and the picture must
  // keep their 500 x 500.
  view->resize(700, 300);
  QTRY_COMPARE(view->size(), QSize(700, 300));
  QCOMPARE(view->Panel()->geometry(), QRect(0, 0, 500, 500));
  QCOMPARE(view->Image()->geometry(), QRect(1, 1, 500, 500));
  QCOMPARE(view->Picture().size(), QSize(500, 500));
}

PERSPLOT_GUI_TEST(startup, StartupTest)
#include "startup_test.moc"
