// Hostile use of the control panel: Start pressed again and again while a
// plot runs, Exit in the middle of it, huge and pasted formulas, emptied
// fields, windows beyond the 6-byte real range. Each ends with a picture
// or one clear message, and afterwards the panel still plots.
#include <QApplication>
#include <QElapsedTimer>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/intake/field_table.h"
#include "graph3d/expr/messages.h"
#include "gui/control_panel.h"
#include "gui/control_panel_form.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;

namespace {

const QString kFormulaTitle = QStringLiteral("Error");
const QString kBadExpression = QString::fromUtf8(graph3d::message::kBadExpression);
const QString kDivisionByZero = QStringLiteral("Floating point division by zero");
const QString kOverflow = QStringLiteral("Floating point overflow");

// The background a plot clears the picture to.
bool IsCleared(const QImage& image) {
  return EveryPixelIs(image, 230, 255, 255);
}

// A press and a release on the middle of `button`, queued behind whatever
// is already waiting, as quick clicks of a user arrive.
void PostClick(QPushButton* button) {
  const QPointF middle = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(middle);
  QCoreApplication::postEvent(
      button, new QMouseEvent(QEvent::MouseButtonPress, middle, global,
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      button, new QMouseEvent(QEvent::MouseButtonRelease, middle, global,
                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// `text` repeated up to exactly `length` characters.
QString Repeated(const QString& text, int length) {
  return text.repeated(length / text.size() + 1).left(length);
}

}  // namespace

class HostileTest : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void startPressedTwentyTimesDuringAPlotLeavesOneCompletePlot();
  void exitAmongStartPressesEndsTheLoopAndEveryPlot();
  void tenThousandCharacterFormula_data();
  void tenThousandCharacterFormula();
  void pastedFormulaWithForeignCharacters_data();
  void pastedFormulaWithForeignCharacters();
  void everyFieldEmptiedIsTheWindowsDivisionFault();
  void everyFieldEmptiedByKeyboardIsTheWindowsDivisionFault();
  void oneFieldEmptied_data();
  void oneFieldEmptied();
  void windowOf1e300IsTheOverflowFault_data();
  void windowOf1e300IsTheOverflowFault();
  void typedWindowOf1e300AndBeyond();

 private:
  void SetField(const char* name, const QString& text);
  QLineEdit* Field(const char* name) { return Find<QLineEdit>(*panel_, name); }
  QPushButton* Button(const char* name) {
    return Find<QPushButton>(*panel_, name);
  }
  void ClickStart();
  const QImage& Picture() { return panel_->View()->Picture(); }
  // The one box shown since the last check, with that title and message.
  void ExpectOneBox(const QString& title, const QString& message);
  // The picture as a headless plot of the panel's fields draws it.
  void ExpectHeadlessPicture();
  // Every field back to its initial text, then Start: the reference picture
  // and no box.
  void ExpectTheDefaultPlotStillWorks();

  graph3d::FrameBuffer reference_;
};

void HostileTest::initTestCase() {
  reference_ = HeadlessPicture(persplot::EditFields{});
  QVERIFY(!EveryPixelIs(reference_, 230, 255, 255));
}

void HostileTest::init() {
  QVERIFY(OpenPanel());
}

void HostileTest::cleanup() {
  ClosePanel();
}

void HostileTest::SetField(const char* name, const QString& text) {
  Field(name)->setText(text);
}

void HostileTest::ClickStart() { QVERIFY(StartAndWait(*panel_)); }

void HostileTest::ExpectOneBox(const QString& title, const QString& message) {
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(presenter_->boxes[0].message, message);
  QCOMPARE(presenter_->boxes[0].title, title);
  presenter_->boxes.clear();
}

void HostileTest::ExpectHeadlessPicture() {
  QCOMPARE(FirstDifferentRow(Picture(),
                             HeadlessPicture(panel_->ReadEditFields())),
           -1);
}

void HostileTest::ExpectTheDefaultPlotStillWorks() {
  const persplot::EditFields initial;
  for (const persplot::FieldRow& row : persplot::kFieldTable) {
    SetField(row.objectName, QString::fromStdString(initial.*row.member));
  }
  presenter_->boxes.clear();
  ClickStart();
  QVERIFY(presenter_->boxes.empty());
  QCOMPARE(FirstDifferentRow(Picture(), reference_), -1);
}

// Twenty clicks queue up while a 300 x 300 plot runs. Each starts a plot of
// its own formula and cancels the one before; none of the earlier plots
// draws after the last one, and the last one's picture stays.
void HostileTest::startPressedTwentyTimesDuringAPlotLeavesOneCompletePlot() {
  constexpr int kPresses = 20;
  SetField("EditSegmX", "300");
  SetField("EditSegmY", "300");
  SetField("EditRov", "x*y/4");
  const QString lastFormula = QStringLiteral("-4*exp(-x^2-y^2)");
  for (int press = 1; press <= kPresses; ++press) {
    // A tilted plane of its own per press: any plot that went on drawing
    // would leave some of it over the last plot's picture.
    const QString formula =
        press == kPresses ? lastFormula : QStringLiteral("x/%1-y").arg(press);
    QMetaObject::invokeMethod(
        panel_, [this, formula] { SetField("EditRov", formula); },
        Qt::QueuedConnection);
    PostClick(Button("Start_Button"));
  }
  ClickStart();
  QVERIFY(WaitForPicture(*panel_));

  QCOMPARE(Field("EditRov")->text(), lastFormula);
  QVERIFY(presenter_->boxes.empty());
  ExpectHeadlessPicture();
  QVERIFY(!IsCleared(Picture()));
  QTest::qWait(100);  // nothing of an older plot comes late
  ExpectHeadlessPicture();

  // Other fields after the storm.
  SetField("EditRov", "sin(x)*cos(y)");
  SetField("EditSegmX", "17");
  SetField("EditSegmY", "23");
  ClickStart();
  QVERIFY(presenter_->boxes.empty());
  ExpectHeadlessPicture();
  ExpectTheDefaultPlotStillWorks();
}

// Start pressed again and again while slow plots run, then Exit and five
// more presses: the loop ends, the view stays hidden, the presses after
// Exit start nothing and no box appears.
void HostileTest::exitAmongStartPressesEndsTheLoopAndEveryPlot() {
  constexpr int kPresses = 10;
  SetField("EditSegmX", "300");
  SetField("EditSegmY", "300");
  SetField("EditRov", "x+0*1.0000000000000002^100000");
  QElapsedTimer elapsed;
  const int status = RunEventLoop(
      [&] {
        for (int press = 0; press < kPresses; ++press) {
          PostClick(Button("Start_Button"));
        }
        QTimer::singleShot(50, [&] {
          elapsed.start();
          QTest::mouseClick(Button("Exit_Button"), Qt::LeftButton);
          for (int press = 0; press < 5; ++press) {
            QTest::mouseClick(Button("Start_Button"), Qt::LeftButton);
          }
        });
      },
      60000);
  QCOMPARE(status, 0);
  QVERIFY2(elapsed.elapsed() < 3000, "Exit waited for the plot");
  QVERIFY(!panel_->View()->isVisible());
  QVERIFY(presenter_->boxes.empty());
  const QImage atExit = Picture();
  QTest::qWait(100);
  QCOMPARE(Picture(), atExit);
}

void HostileTest::tenThousandCharacterFormula_data() {
  QTest::addColumn<QString>("formula");
  QTest::addColumn<QString>("title");    // empty: no box
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("sameAs");   // a short formula drawing the same
  constexpr int kLength = 10000;
  const QString noBox;
  QTest::newRow("5000 terms") << Repeated("+x", kLength) << kFormulaTitle
                              << kBadExpression << QString();
  QTest::newRow("deep parentheses")
      << Repeated("(", kLength / 2 - 1) + "-x" + Repeated(")", kLength / 2 - 1)
      << kFormulaTitle << kBadExpression << QString();
  QTest::newRow("unbalanced") << Repeated("sin(", kLength) << kFormulaTitle
                              << kBadExpression << QString();
  QTest::newRow("no language") << Repeated("x y ", kLength) << kFormulaTitle
                               << kBadExpression << QString();
  QTest::newRow("long one") << "1." + Repeated("0", kLength - 4) + "*x"
                            << noBox << QString() << "x";
  QTest::newRow("long tiny fraction")
      << "x+0." + Repeated("0", kLength - 5) + "1" << noBox << QString() << "x";
  QTest::newRow("too big a number")
      << "1" + Repeated("0", kLength - 1) << QApplication::applicationDisplayName()
      << kOverflow << QString();
}

void HostileTest::tenThousandCharacterFormula() {
  QFETCH(QString, formula);
  QFETCH(QString, title);
  QFETCH(QString, message);
  QFETCH(QString, sameAs);
  QCOMPARE(formula.size(), 10000);
  SetField("EditRov", formula);
  QCOMPARE(Field("EditRov")->text(), formula);
  ClickStart();

  if (title.isEmpty()) {
    QVERIFY(presenter_->boxes.empty());
    persplot::EditFields shortForm;
    shortForm.EditRov = sameAs.toStdString();
    QCOMPARE(FirstDifferentRow(Picture(), HeadlessPicture(shortForm)), -1);
  } else {
    ExpectOneBox(title, message);
    QVERIFY(IsCleared(Picture()));
  }
  ExpectHeadlessPicture();
  ExpectTheDefaultPlotStillWorks();
}

void HostileTest::pastedFormulaWithForeignCharacters_data() {
  QTest::addColumn<QString>("pasted");
  QTest::newRow("middle dot and e acute") << QString::fromUtf8("sin(x)·é");
  QTest::newRow("Czech letters") << QString::fromUtf8("ž*x+ř-č/ě");
  QTest::newRow("tab") << QString::fromUtf8("x\t+y");
  QTest::newRow("newline inside") << QString::fromUtf8("x\n+y");
  QTest::newRow("newline at the end") << QString::fromUtf8("x+y\n");
  QTest::newRow("all of them")
      << QString::fromUtf8("šín(x)\t·\ncos(y)·ů\r\n");
  QTest::newRow("minus sign") << QString::fromUtf8("−x");
  QTest::newRow("superscript") << QString::fromUtf8("x²");
  // Cyrillic letters begin with the bytes that stand for functions in the
  // encoded formula.
  QTest::newRow("Cyrillic x") << QString::fromUtf8("х+y");
  QTest::newRow("Cyrillic bytes before (") << QString::fromUtf8("Ȁ(x)");
  QTest::newRow("full-width x") << QString::fromUtf8("ｘ");
  QTest::newRow("combining accent") << QString::fromUtf8("x\u0301");
  QTest::newRow("no-break space") << QString::fromUtf8("x\u00A0+y");
}

void HostileTest::pastedFormulaWithForeignCharacters() {
  QFETCH(QString, pasted);
  QLineEdit* editRov = Field("EditRov");
  const QString initial = editRov->text();
  QApplication::clipboard()->setText(pasted);
  QCOMPARE(QApplication::clipboard()->text(), pasted);

  // Pasted over the whole formula: the field keeps the line breaks.
  editRov->selectAll();
  editRov->paste();
  QCOMPARE(editRov->text(), pasted);
  ClickStart();
  ExpectOneBox(kFormulaTitle, kBadExpression);
  QVERIFY(IsCleared(Picture()));

  // Pasted behind a good formula.
  editRov->setText(initial);
  editRov->end(false);
  editRov->paste();
  QCOMPARE(editRov->text(), initial + pasted);
  ClickStart();
  ExpectOneBox(kFormulaTitle, kBadExpression);
  QVERIFY(IsCleared(Picture()));
  ExpectTheDefaultPlotStillWorks();
}

// With every text empty every number reads as 0: the window 0..0 is the
// first thing the plot divides by.
void HostileTest::everyFieldEmptiedIsTheWindowsDivisionFault() {
  for (const persplot::FieldRow& row : persplot::kFieldTable) {
    SetField(row.objectName, "");
  }
  ClickStart();
  ExpectOneBox(QApplication::applicationDisplayName(), kDivisionByZero);
  QVERIFY(IsCleared(Picture()));
  ExpectTheDefaultPlotStillWorks();
}

// The user cannot empty EditY2: leaving the emptied EditX1, EditY1 and
// EditBoundX1 recomputes it from a window 0..0, which gives "0.00".
void HostileTest::everyFieldEmptiedByKeyboardIsTheWindowsDivisionFault() {
  panel_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(panel_));
  QVERIFY(Button("Start_Button")->hasFocus());
  // Once round the Tab order, emptying every field on the way.
  for (std::size_t step = 0; step < kTabOrder.size(); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_Delete);
    }
    if (Button("Start_Button")->hasFocus()) break;
  }
  QVERIFY(Button("Start_Button")->hasFocus());
  QVERIFY(presenter_->boxes.empty());
  for (const persplot::FieldRow& row : persplot::kFieldTable) {
    const QString expected =
        QLatin1String(row.objectName) == QLatin1String("EditY2") ? "0.00" : "";
    QCOMPARE(Field(row.objectName)->text(), expected);
  }

  QTest::keyClick(Button("Start_Button"), Qt::Key_Space);
  QVERIFY(WaitForPicture(*panel_));
  ExpectOneBox(QApplication::applicationDisplayName(), kDivisionByZero);
  QVERIFY(IsCleared(Picture()));
  ExpectTheDefaultPlotStillWorks();
}

void HostileTest::oneFieldEmptied_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("title");  // empty: no box, a drawn picture
  QTest::addColumn<QString>("message");
  const QString fault = QApplication::applicationDisplayName();
  const QString noBox;
  // The empty formula has nothing to plot.
  QTest::newRow("EditRov") << "EditRov" << kFormulaTitle << kBadExpression;
  // A window or domain bound of 0 is a window or domain like any other.
  for (const char* name : {"EditX1", "EditX2", "EditY1", "EditY2",
                           "EditBoundX1", "EditBoundX2", "EditBoundY1",
                           "EditBoundY2", "EditAlfaLight", "EditBetaLight"}) {
    QTest::newRow(name) << name << noBox << QString();
  }
  // 0 segments: the step is the domain divided by 0.
  QTest::newRow("EditSegmX") << "EditSegmX" << fault << kDivisionByZero;
  QTest::newRow("EditSegmY") << "EditSegmY" << fault << kDivisionByZero;
  // An eye at angle 0 leaves the picture plane no point on the y or z axis.
  QTest::newRow("EditAlfa") << "EditAlfa" << fault << kDivisionByZero;
  QTest::newRow("EditBeta") << "EditBeta" << fault << kDivisionByZero;
  // An eye at the origin sees every point of the surface in one spot.
  QTest::newRow("EditD") << "EditD" << noBox << QString();
}

void HostileTest::oneFieldEmptied() {
  QFETCH(QString, field);
  QFETCH(QString, title);
  QFETCH(QString, message);
  SetField(field.toUtf8().constData(), "");
  ClickStart();
  if (title.isEmpty()) {
    QVERIFY(presenter_->boxes.empty());
    QVERIFY(!IsCleared(Picture()));
  } else {
    ExpectOneBox(title, message);
    QVERIFY(IsCleared(Picture()));
  }
  ExpectHeadlessPicture();
  ExpectTheDefaultPlotStillWorks();
}

void HostileTest::windowOf1e300IsTheOverflowFault_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  for (const char* name : {"EditX1", "EditX2", "EditY1", "EditY2",
                           "EditBoundX1", "EditBoundX2", "EditBoundY1",
                           "EditBoundY2"}) {
    QTest::addRow("%s 1e300", name) << name << "1e300";
    QTest::addRow("%s -1e300", name) << name << "-1e300";
  }
  QTest::newRow("EditX1 1e400") << "EditX1" << "1e400";
  QTest::newRow("EditX2 2^127") << "EditX2" << "1.7014118346046923e38";
}

// The window and the domain pass through the 6-byte real format, which
// ends below 2^127. The fault comes while the fields are read, before the
// picture is cleared: the last plot's picture stays.
void HostileTest::windowOf1e300IsTheOverflowFault() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  ExpectTheDefaultPlotStillWorks();
  SetField(field.toUtf8().constData(), text);
  ClickStart();
  ExpectOneBox(QApplication::applicationDisplayName(), kOverflow);
  QCOMPARE(FirstDifferentRow(Picture(), reference_), -1);
  ExpectTheDefaultPlotStillWorks();
}

// Typed into EditX1 and left, 1e300 is a valid y range (EditY2 becomes a
// 301-digit number) and the Start is the overflow; 1e308 overflows already
// in the y-range correction, which then leaves EditY2 as it was.
void HostileTest::typedWindowOf1e300AndBeyond() {
  panel_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(panel_));
  QLineEdit* editX1 = Field("EditX1");
  QTest::mouseClick(editX1, Qt::LeftButton);
  editX1->selectAll();
  QTest::keyClicks(editX1, "1e300");
  ClickStart();
  ExpectOneBox(QApplication::applicationDisplayName(), kOverflow);
  const QString y2 = Field("EditY2")->text();
  QVERIFY2(y2.startsWith("-1000000000") && y2.endsWith(".00") &&
               y2.size() == 305,
           qPrintable(y2));

  SetField("EditY2", "2.25");
  QTest::mouseClick(editX1, Qt::LeftButton);
  editX1->selectAll();
  QTest::keyClicks(editX1, "1e308");
  ClickStart();
  QCOMPARE(presenter_->boxes.size(), std::size_t{2});
  QCOMPARE(presenter_->boxes[0].message, kOverflow);  // leaving EditX1
  QCOMPARE(presenter_->boxes[1].message, kOverflow);  // the Start
  QCOMPARE(Field("EditY2")->text(), QString("2.25"));
  ExpectTheDefaultPlotStillWorks();
}

PERSPLOT_GUI_TEST(hostile, HostileTest)
#include "hostile_test.moc"
