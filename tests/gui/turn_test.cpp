// The live view: dragging and the wheel turn and move the eye (or the
// light), the fields follow and the last picture is the command line's of
// those fields; Exit and Start take effect at once even inside an
// evaluation that takes seconds; quick Starts leave the last plot's
// picture and at most one box; the modern picture follows the window's
// size.
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

#include "graph3d/expr/messages.h"
#include "gui/control_panel.h"
#include "gui/image_view.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using persplot::Renderer;
using namespace persplot::gui::testing;

// QTest::addColumn and QFETCH find a column's type through its metatype, so a Renderer can be a
// table column only once it is declared here, at global scope.
Q_DECLARE_METATYPE(persplot::Renderer)

namespace {

// About two seconds for each point: 2^31 multiplications.
const QString kSlowFormula = QStringLiteral("1.0000000000000002^2147483647");

// A generous bound that still tells an abandoned plot from one that ran
// on for 30 x 30 x 4 evaluations of two seconds each.
constexpr int kPromptlyMs = 3000;

// Gives the form that --size takes: a picture 420 wide and 320 high becomes "420x320".
QString SizeOption(const QImage& picture) {
  return QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
}

}  // namespace

// QObject has to stay the first base, as moc requires. Qt Test runs the private slots as tests,
// and a slot whose name ends in _data fills the table for the slot of the same name without it.
class TurnTest : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  // Runs before each row of a table as well as before each plain test, so every row starts from a
  // newly opened panel and no angle or formula carries over.
  void init();
  void cleanup();
  void dragTurnsTheViewAndTheFieldsFollow_data();
  void dragTurnsTheViewAndTheFieldsFollow();
  void wheelMovesTheEye_data();
  void wheelMovesTheEye();
  void exitDuringASlowEvaluationEndsAtOnce();
  void startDuringASlowEvaluationStartsTheNewPlot();
  void quickStartsLeaveTheLastPlotAndAtMostOneBox_data();
  void quickStartsLeaveTheLastPlotAndAtMostOneBox();
  void modernPictureFollowsTheWindowsSize();

 private:
  QLineEdit* Field(const char* name) { return Find<QLineEdit>(*panel_, name); }
  QPushButton* Button(const char* name) {
    return Find<QPushButton>(*panel_, name);
  }
  // This is a reference to what the view holds, so a test that compares pictures across a redraw
  // takes a copy first, as the drag test does before its Start.
  const QImage& Picture() { return panel_->View()->Picture(); }
  // The command line's picture of the panel's fields as they stand.
  QImage CliPictureOfTheFields();

};

void TurnTest::init() {
  QVERIFY(OpenPanel());
}

void TurnTest::cleanup() {
  ClosePanel();
}

// The options come from the panel's state at the time of the call: the edges box, the renderer
// and, for the modern one, the size of the picture now shown. Call it once the picture has
// settled, or the size may belong to an older one.
QImage TurnTest::CliPictureOfTheFields() {
  QStringList options;
  if (Find<QAbstractButton>(*panel_, "CheckBox1")->isChecked()) {
    options << QStringLiteral("--edges");
  }
  if (panel_->View()->CurrentRenderer() == Renderer::kModern) {
    options << QStringLiteral("--modern") << QStringLiteral("--size")
            << SizeOption(Picture());
  }
  return CliPicture(panel_->ReadEditFields(), options);
}

// The rows start from alpha 20, beta 30 and the light at 60 and 30. A pixel is half a degree:
// dragging right lowers alpha, dragging down raises beta. So (30, 21) gives 20 - 15 = 5 and 30 +
// 10.5 = 40.5. With shift the same steps go to the light's angles and the eye's stay.
void TurnTest::dragTurnsTheViewAndTheFieldsFollow_data() {
  QTest::addColumn<Renderer>("renderer");
  QTest::addColumn<QPoint>("drag");
  QTest::addColumn<bool>("shift");
  QTest::addColumn<bool>("edges");
  QTest::addColumn<QStringList>("expected");  // alfa beta alfa-light beta-light
  const Renderer classic = Renderer::kClassic;
  const Renderer modern = Renderer::kModern;
  QTest::newRow("classic, right and down")
      << classic << QPoint(30, 21) << false << false
      << QStringList{"5", "40.5", "60", "30"};
  // At 0 the classic camera divides by zero: 360 stands for it.
  QTest::newRow("classic, alpha through 0")
      << classic << QPoint(40, 0) << false << false
      << QStringList{"360", "30", "60", "30"};
  // Beta would reach 30 - 50 = -20; the classic view stops it at 0.5, while alpha still moves to
  // 20 + 5 = 25.
  QTest::newRow("classic, beta held above 0")
      << classic << QPoint(-10, -100) << false << true
      << QStringList{"25", "0.5", "60", "30"};
  QTest::newRow("classic, beta held at 90")
      << classic << QPoint(0, 200) << false << false
      << QStringList{"20", "90", "60", "30"};
  QTest::newRow("classic, the light")
      << classic << QPoint(100, -40) << true << false
      << QStringList{"20", "30", "10", "10"};
  QTest::newRow("modern, round to the back")
      << modern << QPoint(-300, 40) << false << false
      << QStringList{"170", "50", "60", "30"};
  QTest::newRow("modern, from below")
      << modern << QPoint(0, -150) << false << true
      << QStringList{"20", "-45", "60", "30"};
  // Alpha wraps, 20 - 25 = -5 becoming 355, whereas beta is clamped: 30 - 200 = -170 stops at -90.
  QTest::newRow("modern, beta held at -90")
      << modern << QPoint(50, -400) << false << false
      << QStringList{"355", "-90", "60", "30"};
  // The light's beta is clamped too: 30 + 90 = 120 stops at 90, and its alpha goes to 60 + 20 =
  // 80.
  QTest::newRow("modern, the light")
      << modern << QPoint(-40, 180) << true << false
      << QStringList{"20", "30", "80", "90"};
}

void TurnTest::dragTurnsTheViewAndTheFieldsFollow() {
  QFETCH(Renderer, renderer);
  QFETCH(QPoint, drag);
  QFETCH(bool, shift);
  QFETCH(bool, edges);
  QFETCH(QStringList, expected);
  Find<QAbstractButton>(*panel_, "CheckBox1")->setChecked(edges);
  panel_->SetRenderer(renderer);
  QVERIFY(WaitForPicture(*panel_));
  ImageView* image = panel_->View()->Image();
  const Qt::KeyboardModifiers modifiers =
      shift ? Qt::ShiftModifier : Qt::NoModifier;

  const QPoint from(200, 200);
  QTest::mousePress(image, Qt::LeftButton, modifiers, from);
  // Half-way the fields already show the angles reached so far.
  QTest::mouseMove(image, from + drag / 2);
  const QPoint half = drag / 2;
  if (!shift) {
    const double alpha = Field("EditAlfa")->text().toDouble();
    // Compares modulo a full turn, with 720 added so that fmod gets no negative number. For a drag
    // of 30 the half is 15 pixels, so alpha should read 20 - 7.5 = 12.5. Rows with shift skip
    // this, since they leave the eye's alpha alone.
    QVERIFY2(qAbs(std::fmod(20.0 - half.x() * 0.5 - alpha + 720.0, 360.0)) < 1e-9 ||
                 alpha == 360.0,
             qPrintable(Field("EditAlfa")->text()));
  }
  QTest::mouseMove(image, from + drag);
  QTest::mouseRelease(image, Qt::LeftButton, modifiers, from + drag);
  QVERIFY(WaitForPicture(*panel_));

  // The order must match that of the expected column.
  const QStringList fields{Field("EditAlfa")->text(), Field("EditBeta")->text(),
                           Field("EditAlfaLight")->text(),
                           Field("EditBetaLight")->text()};
  QCOMPARE(fields, expected);
  QVERIFY(presenter_->boxes.empty());
  const QImage expectedPicture = CliPictureOfTheFields();
  QVERIFY(!expectedPicture.isNull());
  // QImage's comparison takes the pixel format into account, so both sides are brought to RGB888
  // and only the colours decide.
  QCOMPARE(Picture().convertToFormat(QImage::Format_RGB888),
           expectedPicture.convertToFormat(QImage::Format_RGB888));

  // Start afterwards draws the same view.
  const QImage turned = Picture();
  QVERIFY(StartAndWait(*panel_));
  QCOMPARE(Picture().convertToFormat(QImage::Format_RGB888),
           turned.convertToFormat(QImage::Format_RGB888));
}

// A notch is an angle delta of 120 and scales the distance by 1.1, starting from 7: one notch
// nearer is 7 / 1.1 = 6.363636, two farther are 7 * 1.1 * 1.1 = 8.47.
void TurnTest::wheelMovesTheEye_data() {
  QTest::addColumn<Renderer>("renderer");
  QTest::addColumn<int>("angleDelta");
  QTest::addColumn<QString>("distance");
  QTest::newRow("classic, a notch nearer")
      << Renderer::kClassic << 120 << "6.363636";
  QTest::newRow("classic, two notches farther")
      << Renderer::kClassic << -240 << "8.47";
  // The modern wheel zooms the frame about the pointer; the eye stays.
  QTest::newRow("modern, half a notch in")
      << Renderer::kModern << 60 << "7";
}

void TurnTest::wheelMovesTheEye() {
  QFETCH(Renderer, renderer);
  QFETCH(int, angleDelta);
  QFETCH(QString, distance);
  panel_->SetRenderer(renderer);
  QVERIFY(WaitForPicture(*panel_));
  ImageView* image = panel_->View()->Image();
  const QPointF at(100, 100);
  QWheelEvent wheel(at, image->mapToGlobal(at), QPoint(),
                    QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // sendEvent delivers the event before it returns, so the fields can be read on the next line
  // without waiting.
  QApplication::sendEvent(image, &wheel);
  QCOMPARE(Field("EditD")->text(), distance);
  QCOMPARE(Field("EditAlfa")->text(), QString("20"));
  // The settled picture follows once the wheel rests.
  QTRY_VERIFY(!panel_->Busy());
  QTest::qWait(300);
  QVERIFY(WaitForPicture(*panel_));
  const bool same = Picture().convertToFormat(QImage::Format_RGB888) ==
                    CliPictureOfTheFields().convertToFormat(QImage::Format_RGB888);
  // Checked in both directions: the classic picture must equal the command line's, and the modern
  // one must differ, because its zoom is in none of the fields that the command line is given.
  QCOMPARE(same, renderer == Renderer::kClassic);
}

void TurnTest::exitDuringASlowEvaluationEndsAtOnce() {
  Field("EditRov")->setText(kSlowFormula);
  // Declared outside the lambdas because the timer's callback starts it by reference after the
  // outer lambda may have returned.
  QElapsedTimer sinceExit;
  const int status = RunEventLoop(
      [&] {
        QTest::mouseClick(Button("Start_Button"), Qt::LeftButton);
        // Well inside the first evaluation.
        QTimer::singleShot(300, [&] {
          // In a lambda QVERIFY returns from the lambda alone: if the panel is not busy, the
          // failure is recorded and Exit is not clicked.
          QVERIFY(panel_->Busy());
          sinceExit.start();
          QTest::mouseClick(Button("Exit_Button"), Qt::LeftButton);
        });
      },
      60000);
  QCOMPARE(status, 0);
  QVERIFY2(sinceExit.elapsed() < kPromptlyMs,
           qPrintable(QString::number(sinceExit.elapsed())));
  QVERIFY(!panel_->View()->isVisible());
  QVERIFY(presenter_->boxes.empty());
}

void TurnTest::startDuringASlowEvaluationStartsTheNewPlot() {
  Field("EditRov")->setText(kSlowFormula);
  QTest::mouseClick(Button("Start_Button"), Qt::LeftButton);
  QTest::qWait(300);
  QVERIFY(panel_->Busy());
  // The cleared picture is on screen, the first row is not.
  QVERIFY(EveryPixelIs(Picture(), 230, 255, 255));

  Field("EditRov")->setText("-4*exp(-x^2-y^2)");
  QElapsedTimer sinceStart;
  sinceStart.start();
  QTest::mouseClick(Button("Start_Button"), Qt::LeftButton);
  QVERIFY(WaitForPicture(*panel_, kPromptlyMs));
  QVERIFY2(sinceStart.elapsed() < kPromptlyMs,
           qPrintable(QString::number(sinceStart.elapsed())));
  // The formula typed above has to draw what the default fields draw, and -1 means that no row
  // differs.
  QCOMPARE(FirstDifferentRow(Picture(), HeadlessPicture({})), -1);
  QVERIFY(presenter_->boxes.empty());
}

// The boxes column is the whole list of messages expected, so an empty list also demands that no
// box from an earlier press appears.
void TurnTest::quickStartsLeaveTheLastPlotAndAtMostOneBox_data() {
  QTest::addColumn<QString>("lastFormula");
  QTest::addColumn<QStringList>("boxes");
  QTest::newRow("the last one plots") << "-4*exp(-x^2-y^2)" << QStringList{};
  QTest::newRow("the last one fails to compile")
      << "(x" << QStringList{QString::fromUtf8(graph3d::message::kBadExpression)};
  // The formula compiles; the logarithm fails only where y is -0.5 or less, once points are
  // evaluated.
  QTest::newRow("the last one fails in the walk")
      << "ln(y+0.5)"
      << QStringList{QString::fromUtf8(graph3d::message::kBadLogArgument)};
  QTest::newRow("the last one faults")
      << "10^400" << QStringList{QStringLiteral("Floating point overflow")};
}

// Every press has a formula that fails (or plots) its own way; only the
// last one's outcome reaches the screen.
void TurnTest::quickStartsLeaveTheLastPlotAndAtMostOneBox() {
  QFETCH(QString, lastFormula);
  QFETCH(QStringList, boxes);
  const QString formulas[] = {"(x", "ln(y+0.5)", "10^400", "x/0",
                              "sin(x)*y", kSlowFormula};
  // Nothing waits between the presses, so each may arrive while an earlier plot is still under
  // way. 19 presses go three times through the six formulas and end on "(x"; the slow one comes at
  // presses 5, 11 and 17.
  for (int press = 0; press < 19; ++press) {
    Field("EditRov")->setText(formulas[press % std::size(formulas)]);
    QTest::mouseClick(Button("Start_Button"), Qt::LeftButton);
  }
  Field("EditRov")->setText(lastFormula);
  QVERIFY(StartAndWait(*panel_));
  QTest::qWait(200);  // nothing of an older plot comes late

  QStringList shown;
  for (const RecordingPresenter::Box& box : presenter_->boxes) {
    shown << box.message;
  }
  QCOMPARE(shown, boxes);
  std::string message;
  // For a formula that fails, the screen must match whatever the headless plot leaves, so rows
  // kept from an earlier press would show up as a difference.
  const graph3d::FrameBuffer expected =
      HeadlessPicture(panel_->ReadEditFields(), &message);
  QCOMPARE(FirstDifferentRow(Picture(), expected), -1);
}

void TurnTest::modernPictureFollowsTheWindowsSize() {
  panel_->SetRenderer(Renderer::kModern);
  QVERIFY(WaitForPicture(*panel_));
  ViewWindow* view = panel_->View();
  QCOMPARE(Picture().size(), view->Image()->size());

  for (const QSize size : {QSize(980, 420), QSize(600, 520)}) {
    view->resize(size);
    // A window system may apply a resize later, so the size is polled before the picture is waited
    // for.
    QTRY_COMPARE(view->size(), size);
    QVERIFY(WaitForPicture(*panel_));
    QCOMPARE(Picture().size(), view->Image()->size());
    // The equality above would also hold if image and picture had both stayed small; this demands
    // that the picture fills the width beside the dock, to within 20 pixels.
    QVERIFY(Picture().width() > size.width() - view->PanelDock()->width() - 20);
    QCOMPARE(Picture().convertToFormat(QImage::Format_RGB888),
             CliPictureOfTheFields().convertToFormat(QImage::Format_RGB888));
  }
  QVERIFY(presenter_->boxes.empty());
}

// The moc file is included after this because the Q_OBJECT class is defined in a source file, not
// in a header.
PERSPLOT_GUI_TEST(turn, TurnTest)
#include "turn_test.moc"
