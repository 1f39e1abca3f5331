// The menu and the keys: classic and modern picture (remembered between
// runs, with the modern window's place and size), Fit Picture, Reset View,
// Show Control Panel, Help, Return in the fields, Ctrl+Q; the status text.
#include <QAction>
#include <QDockWidget>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>

#include "app/intake/field_table.h"
#include "gui/control_panel.h"
#include "gui/control_panel_form.h"
#include "gui/help_window.h"
#include "gui/image_view.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;

namespace {

const QColor kBackground(255, 255, 230);

// The smallest rectangle holding every pixel that is not background.
QRect DrawnArea(const QImage& picture) {
  QRect drawn;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixelColor(x, y) != kBackground) drawn |= QRect(x, y, 1, 1);
    }
  }
  return drawn;
}

}  // namespace

class MenuTest : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void classicWindowKeepsTheFormAndShowsTheStatusAsTooltip();
  void modernWindowHasMenuBarStatusLineAndResizes();
  void choiceAndModernGeometryAreRememberedButNotTheFields();
  void rememberedLargeModernWindowShowsItsBackgroundAllOver();
  void everyCommandIsInTheContextMenu();
  void returnInAnyFieldStarts_data();
  void returnInAnyFieldStarts();
  void ctrlQQuitsFromEitherWindow();
  void f1OpensTheHelp();
  void showControlPanelBringsTheClosedPanelBack();
  void resetViewRestoresTheInitialAnglesAndDistance();
  void fitPictureWritesTheWindowThatShowsTheWholeSurface_data();
  void fitPictureWritesTheWindowThatShowsTheWholeSurface();
  void longNumbersAreShownFromTheirStart();
  void modernStatusCountsTheUndefinedPoints();
  void modernStatusCountsTheRowsEvaluated();

 private:
  QLineEdit* Field(const char* name) { return Find<QLineEdit>(*panel_, name); }
  const QImage& Picture() { return panel_->View()->Picture(); }
  void Recreate();

};

void MenuTest::init() {
  QVERIFY(OpenPanel());
}

void MenuTest::cleanup() {
  ClosePanel();
}

// As the program does when it starts again.
void MenuTest::Recreate() {
  panel_->Exit();
  delete panel_;
  panel_ = new TControl_Panel(presenter_);
  panel_->show();
  QVERIFY(QTest::qWaitForWindowExposed(panel_->View()));
}

void MenuTest::classicWindowKeepsTheFormAndShowsTheStatusAsTooltip() {
  ViewWindow* view = panel_->View();
  QVERIFY(view->ClassicAction()->isChecked());
  QVERIFY(!view->menuBar()->isVisible());
  QVERIFY(!view->statusBar()->isVisible());
  QCOMPARE(view->Panel()->geometry(), QRect(0, 0, 500, 500));
  QVERIFY(StartAndWait(*panel_));
  QVERIFY2(view->toolTip().startsWith("Drawn in"), qPrintable(view->toolTip()));
  QCOMPARE(view->Status(), view->toolTip());

  // Back from the modern picture: the same window as at the start.
  view->ModernAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  view->resize(800, 300);
  view->ClassicAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  QCOMPARE(view->windowTitle(), QString("z=f(x,y) - Constant Shading"));
  QTRY_COMPARE(view->size(), QSize(500, 500));
  QCOMPARE(view->pos(), QPoint(370, 100));
  QCOMPARE(view->Panel()->geometry(), QRect(0, 0, 500, 500));
  QCOMPARE(view->Image()->geometry(), QRect(1, 1, 500, 500));
  QCOMPARE(FirstDifferentRow(Picture(), HeadlessPicture({})), -1);
}

void MenuTest::modernWindowHasMenuBarStatusLineAndResizes() {
  ViewWindow* view = panel_->View();
  view->ModernAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  QVERIFY(view->ModernAction()->isChecked());
  QVERIFY(view->menuBar()->isVisible());
  QVERIFY(view->statusBar()->isVisible());
  QStringList menus;
  for (QAction* menu : view->menuBar()->actions()) menus << menu->text();
  QCOMPARE(menus,
           (QStringList{"&File", "&Picture", "&View", "&Window", "&Help"}));
  QVERIFY2(view->statusBar()->currentMessage().startsWith("Drawn in"),
           qPrintable(view->statusBar()->currentMessage()));
  QVERIFY(view->toolTip().isEmpty());
  // The picture fills the window between the menu bar and the status line,
  // beside the docked panel.
  QCOMPARE(Picture().size(), view->Image()->size());
  QVERIFY(view->Image()->width() >=
          view->width() - view->PanelDock()->width() - 12);
}

void MenuTest::choiceAndModernGeometryAreRememberedButNotTheFields() {
  panel_->View()->ModernAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  panel_->View()->resize(700, 420);
  QTRY_COMPARE(panel_->View()->size(), QSize(700, 420));
  Field("EditRov")->setText("x*y");
  Recreate();
  QVERIFY(panel_->View()->ModernAction()->isChecked());
  QCOMPARE(panel_->View()->size(), QSize(700, 420));
  QCOMPARE(Field("EditRov")->text(), QString("-4*exp(-x^2-y^2)"));

  panel_->View()->ClassicAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  Recreate();
  QVERIFY(panel_->View()->ClassicAction()->isChecked());
  QCOMPARE(panel_->View()->size(), QSize(500, 500));
  QCOMPARE(panel_->View()->windowTitle(),
           QString("z=f(x,y) - Constant Shading"));
}

// Before its first Start the modern window shows its look's background
// (white by default) over the whole picture area, at the remembered size
// and at every size after it.
void MenuTest::rememberedLargeModernWindowShowsItsBackgroundAllOver() {
  panel_->View()->ModernAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  panel_->View()->resize(1000, 760);
  QTRY_COMPARE(panel_->View()->size(), QSize(1000, 760));
  Recreate();
  ImageView* image = panel_->View()->Image();
  QVERIFY(image->width() > 600 && image->height() > 600);
  QTRY_COMPARE(Picture().size(), image->size());
  QVERIFY(EveryPixelIs(Picture(), 255, 255, 255));
  panel_->View()->resize(900, 800);
  QTRY_COMPARE(Picture().size(), image->size());
  QVERIFY(EveryPixelIs(Picture(), 255, 255, 255));
  // What the widget shows, not only what it holds.
  QVERIFY(EveryPixelIs(image->grab().toImage(), 255, 255, 255));
}

void MenuTest::everyCommandIsInTheContextMenu() {
  ViewWindow* view = panel_->View();
  QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
  QStringList commands;
  for (QAction* action : view->actions()) {
    if (!action->isSeparator()) commands << action->text().remove('&');
  }
  QCOMPARE(commands, (QStringList{"File", "Classic Picture", "Modern Picture",
                                  "Fit Picture", "Reset View", "View",
                                  "Save Picture...", "Copy",
                                  "Show Control Panel", "Help", "Quit"}));
  // The View submenu is the menu bar's View menu.
  QStringList look;
  for (QAction* action : view->ViewMenu()->actions()) {
    if (!action->isSeparator()) look << action->text().remove('&');
  }
  QCOMPARE(look, (QStringList{"Axes", "Two Colours", "Colour by Height",
                              "Viridis", "Cividis", "Gray", "Smooth Shading",
                              "Head Light", "Contour Lines",
                              "Contours on the Floor", "Mesh Lines",
                              "White Background",
                              "Classic Background", "Control Panel"}));
}

void MenuTest::returnInAnyFieldStarts_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("y2");  // EditY2 once the plot has started
  for (const persplot::FieldRow& row : persplot::kFieldTable) {
    const QLatin1String name(row.objectName);
    if (name == QLatin1String("EditY2")) continue;
    const bool setsY2 = name == QLatin1String("EditX1") ||
                        name == QLatin1String("EditX2") ||
                        name == QLatin1String("EditY1") ||
                        name == QLatin1String("EditBoundX1");
    QTest::newRow(row.objectName)
        << row.objectName << (setsY2 ? "2.50" : "2.25");
  }
}

// Return in a field of the picture's window also corrects EditY2 first,
// as leaving it for the Start button would.
void MenuTest::returnInAnyFieldStarts() {
  QFETCH(QString, field);
  QFETCH(QString, y2);
  panel_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(panel_));
  QLineEdit* edit = Field(field.toUtf8().constData());
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  QVERIFY(panel_->Busy());
  QVERIFY(WaitForPicture(*panel_));
  QCOMPARE(Field("EditY2")->text(), y2);
  QCOMPARE(FirstDifferentRow(Picture(), HeadlessPicture(panel_->ReadEditFields())),
           -1);
  QVERIFY(!EveryPixelIs(Picture(), 230, 255, 255));
}

void MenuTest::ctrlQQuitsFromEitherWindow() {
  // Each window is looked up afresh: Recreate() makes new ones.
  for (const bool fromView : {false, true}) {
    QWidget* window = fromView ? static_cast<QWidget*>(panel_->View())
                               : static_cast<QWidget*>(panel_);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const int status = RunEventLoop(
        [&] { QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier); });
    QCOMPARE(status, 0);
    QVERIFY(!panel_->View()->isVisible());
    Recreate();
  }
}

void MenuTest::f1OpensTheHelp() {
  panel_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(panel_));
  QTest::keyClick(Field("EditRov"), Qt::Key_F1);
  QVERIFY(panel_->Help());
  QVERIFY(panel_->Help()->isVisible());
  const QString help =
      Find<QTextBrowser>(*panel_->Help(), "HelpText")->toPlainText();
  for (const char* topic :
       {"The formula", "The mouse", "The keys", "Shift+drag", "Wheel",
        "Ctrl+Q", "Return", "Dělení nulou", "division by zero",
        "Nepřípustný argument faktoriálu", "Floating point overflow"}) {
    QVERIFY2(help.contains(QString::fromUtf8(topic)), topic);
  }
}

void MenuTest::showControlPanelBringsTheClosedPanelBack() {
  panel_->close();
  QVERIFY(!panel_->isVisible());
  QVERIFY(panel_->View()->isVisible());
  panel_->View()->ShowPanelAction()->trigger();
  QVERIFY(panel_->isVisible());
}

void MenuTest::resetViewRestoresTheInitialAnglesAndDistance() {
  Field("EditAlfa")->setText("123");
  Field("EditBeta")->setText("10");
  Field("EditD")->setText("3");
  Field("EditAlfaLight")->setText("1");
  Field("EditBetaLight")->setText("2");
  Field("EditRov")->setText("x*y");
  panel_->View()->ResetViewAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  persplot::EditFields expected;
  expected.EditRov = "x*y";  // the formula stays
  QCOMPARE(panel_->ReadEditFields().EditAlfa, expected.EditAlfa);
  QCOMPARE(panel_->ReadEditFields().EditBeta, expected.EditBeta);
  QCOMPARE(panel_->ReadEditFields().EditD, expected.EditD);
  QCOMPARE(panel_->ReadEditFields().EditAlfaLight, expected.EditAlfaLight);
  QCOMPARE(panel_->ReadEditFields().EditBetaLight, expected.EditBetaLight);
  QCOMPARE(FirstDifferentRow(Picture(), HeadlessPicture(expected)), -1);
}

// The modern picture frames itself; its Fit takes back zoom and pan
// (FrameTest).
void MenuTest::fitPictureWritesTheWindowThatShowsTheWholeSurface_data() {
  QTest::addColumn<bool>("modern");
  QTest::newRow("classic") << false;
}

void MenuTest::fitPictureWritesTheWindowThatShowsTheWholeSurface() {
  // A window far too wide: the surface is a speck in the middle.
  Field("EditX1")->setText("-40");
  Field("EditX2")->setText("40");
  Field("EditY1")->setText("-40");
  Field("EditY2")->setText("40");
  panel_->View()->FitAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  QVERIFY(presenter_->boxes.empty());
  const double x1 = Field("EditX1")->text().toDouble();
  const double x2 = Field("EditX2")->text().toDouble();
  QVERIFY2(x1 > -10 && x2 < 10 && x1 < x2, qPrintable(Field("EditX1")->text()));

  // The surface reaches close to the border but not over it: 5 % on the
  // tighter side.
  const QRect drawn = DrawnArea(Picture());
  const QRect whole = Picture().rect();
  QVERIFY(whole.contains(drawn.adjusted(-1, -1, 1, 1)));
  const int marginX = std::min(drawn.left(), whole.right() - drawn.right());
  const int marginY = std::min(drawn.top(), whole.bottom() - drawn.bottom());
  QVERIFY2(marginX <= whole.width() / 10 || marginY <= whole.height() / 10,
           qPrintable(QStringLiteral("%1 %2").arg(marginX).arg(marginY)));

  // Start afterwards draws the same picture.
  const QImage fitted = Picture();
  QVERIFY(StartAndWait(*panel_));
  QCOMPARE(Picture(), fitted);
}

// The narrow fields show the start of a number too long for them, the
// written ones and the typed ones alike: their left part looks like a
// field holding only the first characters.
void MenuTest::longNumbersAreShownFromTheirStart() {
  const auto showsStart = [](QLineEdit* edit) {
    const QString start = edit->text().left(3);
    QLineEdit reference(start, edit->parentWidget());
    reference.setGeometry(edit->geometry());
    reference.setEnabled(edit->isEnabled());
    // Up to where the next character may begin.
    const int left = 2 + reference.fontMetrics().horizontalAdvance(start);
    const QRect part(0, 0, left, edit->height());
    return edit->grab().toImage().copy(part) ==
           reference.grab().toImage().copy(part);
  };
  panel_->View()->FitAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  for (const char* name : {"EditX1", "EditX2", "EditY1", "EditY2"}) {
    QLineEdit* edit = Field(name);
    QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) >
                 edit->width(),
             qPrintable(edit->text()));
    QVERIFY2(showsStart(edit), name);
  }

  panel_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(panel_));
  QLineEdit* distance = Field("EditD");
  distance->setFocus();
  distance->selectAll();
  QTest::keyClicks(distance, "7.123456789");
  QTest::keyClick(distance, Qt::Key_Tab);
  QVERIFY(!distance->hasFocus());
  QVERIFY(showsStart(distance));
}

void MenuTest::modernStatusCountsTheUndefinedPoints() {
  panel_->View()->ModernAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  Field("EditRov")->setText("sqrt(x)");
  QVERIFY(StartAndWait(*panel_));
  QVERIFY(presenter_->boxes.empty());
  const QString status = panel_->View()->statusBar()->currentMessage();
  // x < 0 on 15 of the 31 columns of lattice points.
  QVERIFY2(status.contains(QString::fromUtf8(
               "465 of 961 points undefined (first: square root of a negative "
               "number)")),
           qPrintable(status));
}

// While a new surface is evaluated, the status line counts its rows, which
// only go up, before the picture is drawn.
void MenuTest::modernStatusCountsTheRowsEvaluated() {
  panel_->View()->ModernAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  Field("EditRov")->setText("x+0*1.0000000000000002^100000");
  Field("EditSegmX")->setText("60");
  Field("EditSegmY")->setText("100");
  QStringList statuses;
  connect(panel_->View()->statusBar(), &QStatusBar::messageChanged, this,
          [&](const QString& message) { statuses << message; });
  QVERIFY(StartAndWait(*panel_));
  QVERIFY(presenter_->boxes.empty());
  const QRegularExpression counting(
      "^Evaluating the formula at 6161 points: (\\d+) of 101 rows$");
  int last = -1;
  int between = 0;  // counts short of both ends
  for (const QString& status : statuses) {
    const QRegularExpressionMatch match = counting.match(status);
    if (!match.hasMatch()) continue;
    const int rows = match.captured(1).toInt();
    QVERIFY2(rows >= last, qPrintable(statuses.join('|')));
    if (rows > 0 && rows < 101) ++between;
    last = rows;
  }
  QVERIFY2(between > 0, qPrintable(statuses.join('|')));
  QVERIFY2(statuses.contains("Drawing"), qPrintable(statuses.join('|')));
  QVERIFY(statuses.last().startsWith("Drawn in"));
}

PERSPLOT_GUI_TEST(menu, MenuTest)
#include "menu_test.moc"
