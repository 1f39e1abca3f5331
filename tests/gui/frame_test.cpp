// The modern picture in the desktop program: one main window with the
// control panel docked, the picture at one scale at any window shape, zoom
// and pan, Reset View, and the point under the pointer on the status line.
#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <string>

#include "app/intake/edit_fields.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "gui/control_panel.h"
#include "gui/image_view.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using persplot::Renderer;
using namespace persplot::gui::testing;

namespace {

// The bounding box of the pixels that differ from the top left one.
QRect PaintedArea(const QImage& picture) {
  const QRgb background = picture.pixel(0, 0);
  QRect area;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != background) area |= QRect(x, y, 1, 1);
    }
  }
  return area;
}

}  // namespace

class FrameTest : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(OpenPanel()); }
  void cleanup() { ClosePanel(); }
  void panelIsDockedInModernAndAWindowInClassic();
  void resizingKeepsTheProportions();
  void resetViewCentresAfterZoomAndPan();
  void pointerReadoutIsTheSurfacePointUnderIt();

 private:
  QLineEdit* Field(const char* name) { return Find<QLineEdit>(*panel_, name); }
  const QImage& Picture() { return panel_->View()->Picture(); }
  void SwitchToModern() {
    panel_->SetRenderer(Renderer::kModern);
    QVERIFY(WaitForPicture(*panel_));
  }
};

void FrameTest::panelIsDockedInModernAndAWindowInClassic() {
  ViewWindow* view = panel_->View();
  QDockWidget* dock = view->PanelDock();
  const QRect classicPlace = panel_->geometry();
  QVERIFY(panel_->isWindow());
  QVERIFY(!dock->isVisible());
  QVERIFY(Field("EditX1")->isEnabled());

  SwitchToModern();
  QVERIFY(!panel_->isWindow());
  QCOMPARE(dock->widget(), static_cast<QWidget*>(panel_));
  QVERIFY(dock->isVisible());
  QVERIFY(dock->features().testFlag(QDockWidget::DockWidgetClosable));
  QVERIFY(dock->features().testFlag(QDockWidget::DockWidgetFloatable));
  QVERIFY(dock->features().testFlag(QDockWidget::DockWidgetMovable));
  // The Scale fields make no modern picture.
  for (const char* name : {"EditX1", "EditX2", "EditY1", "EditY2"}) {
    QVERIFY(!Field(name)->isEnabled());
  }
  // Closed, the View menu and Show Control Panel bring it back.
  dock->close();
  QVERIFY(!dock->isVisible());
  QAction* item = dock->toggleViewAction();
  QVERIFY(view->ViewMenu()->actions().contains(item));
  item->trigger();
  QVERIFY(dock->isVisible());
  dock->close();
  view->ShowPanelAction()->trigger();
  QVERIFY(dock->isVisible());

  view->ClassicAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  QVERIFY(panel_->isWindow());
  QVERIFY(panel_->isVisible());
  QCOMPARE(panel_->geometry(), classicPlace);
  QVERIFY(Field("EditX1")->isEnabled());
  QCOMPARE(view->size(), QSize(500, 500));
}

// A flat square seen from straight above shows as a square at any window
// shape: nothing stretches the modern picture.
void FrameTest::resizingKeepsTheProportions() {
  Field("EditRov")->setText("0");
  Field("EditAlfa")->setText("0");
  Field("EditBeta")->setText("90");
  SwitchToModern();
  ViewWindow* view = panel_->View();
  for (const QSize size : {QSize(900, 420), QSize(520, 760), QSize(640, 640)}) {
    view->resize(size);
    QTRY_COMPARE(view->size(), size);
    QVERIFY(WaitForPicture(*panel_));
    QCOMPARE(Picture().size(), view->Image()->size());
    const QRect square = PaintedArea(Picture());
    QVERIFY(square.width() > 50);
    QVERIFY2(std::abs(square.width() - square.height()) <= 2,
             qPrintable(QStringLiteral("%1 x %2").arg(square.width()).arg(square.height())));
  }
}

void FrameTest::resetViewCentresAfterZoomAndPan() {
  SwitchToModern();
  const QImage centred = Picture();
  ImageView* image = panel_->View()->Image();
  // Three notches about a point off the middle, then a pan.
  emit image->zoomed(3.0, QPointF(40, 50));
  emit image->panStarted();
  emit image->panned(QPoint(30, -20));
  emit image->panFinished();
  QVERIFY(WaitForPicture(*panel_));
  QVERIFY(Picture() != centred);
  panel_->View()->ResetViewAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  QCOMPARE(Picture(), centred);
}

// The readout's point lies on the surface: its height is the formula's at
// its x and y, within what the flat triangles of a cell make of the surface
// there.
void FrameTest::pointerReadoutIsTheSurfacePointUnderIt() {
  const std::string formula = "sin(x)*cos(y)";
  Field("EditRov")->setText(QString::fromStdString(formula));
  SwitchToModern();
  graph3d::PostfixProgram program;
  std::string message;
  graph3d::CompileExpression(formula, message, program);
  QVERIFY(message.empty());
  ImageView* image = panel_->View()->Image();
  const QRegularExpression readout(
      QStringLiteral("^x = (\\S+)  y = (\\S+)  z = (\\S+)$"));
  int read = 0;
  for (int k = 0; k < 16 * 12; ++k) {
    const QPoint at(image->width() * (k % 16) / 16, image->height() * (k / 16) / 12);
    emit image->pointerMoved(at, true);
    const QRegularExpressionMatch match =
        readout.match(panel_->View()->PointerReadout());
    if (!match.hasMatch()) continue;  // the pointer is off the surface
    ++read;
    const double x = match.captured(1).toDouble();
    const double y = match.captured(2).toDouble();
    const double z = match.captured(3).toDouble();
    graph3d::FormulaVariables vars;
    vars.VarX = x;
    vars.VarY = y;
    const double f = graph3d::EvaluateProgram(vars, program, message);
    QVERIFY(message.empty());
    // A cell is 4/30 wide: sin(x)cos(y) bends by at most (4/30)^2 / 8 * 2
    // within one, plus the readout's six digits.
    QVERIFY2(std::fabs(z - f) < 0.006,
             qPrintable(QStringLiteral("at %1, %2: %3 against %4")
                            .arg(x).arg(y).arg(z).arg(f)));
  }
  QVERIFY(read >= 10);
  emit image->pointerMoved(QPoint(), false);
  QCOMPARE(panel_->View()->PointerReadout(), QString());
}

PERSPLOT_GUI_TEST(frame, FrameTest)
#include "frame_test.moc"
