// The control panel's list of surfaces: a parametric surface added beside
// the formula's draws what the command line draws of both, hiding the
// formula's surface or removing the row is told to the worker and to the
// plot file, and an SVG saved of several surfaces is written.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "gui/control_panel.h"
#include "gui/surface_list_panel.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot;
using namespace persplot::gui;
using namespace persplot::gui::testing;

class SurfacesTest : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void aParametricRowDrawsAsTheCommandLineDraws();
  void hiddenAndRemovedRowsReachThePlotFile();

 private:
  void SwitchToModern();
  QPushButton* Button(const char* name) {
    return Find<QPushButton>(*panel_, name);
  }
};

void SurfacesTest::init() { QVERIFY(OpenPanel()); }
void SurfacesTest::cleanup() { ClosePanel(); }

void SurfacesTest::SwitchToModern() {
  panel_->View()->resize(420, 320);
  panel_->View()->ModernAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
}

void SurfacesTest::aParametricRowDrawsAsTheCommandLineDraws() {
  SwitchToModern();
  SurfaceListPanel* list = panel_->Surfaces();
  QVERIFY(list->isVisible());
  QVERIFY(list->Surfaces(panel_->ReadEditFields().EditRov).empty());
  QCOMPARE(list->Table()->item(0, 2)->text(),
           QString::fromStdString(panel_->ReadEditFields().EditRov));
  QTest::mouseClick(Button("AddParametric"), Qt::LeftButton);
  const QString torus = list->Table()->item(1, 2)->text();
  Find<QLineEdit>(*panel_, "EditV")->setText("0:2*pi");
  QVERIFY(StartAndWait(*panel_));
  QVERIFY(presenter_->boxes.empty());
  const QImage& shown = panel_->View()->Picture();
  const QImage expected = CliPicture(
      panel_->ReadEditFields(),
      {"--modern", "--size",
       QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height()),
       "--parametric=" + torus, "--u=0:2*pi", "--v=0:2*pi"});
  QVERIFY(!expected.isNull());
  QCOMPARE(shown.convertToFormat(QImage::Format_RGB888),
           expected.convertToFormat(QImage::Format_RGB888));

  // An SVG of both is written from the same list.
  QTemporaryDir dir;
  const QString path = dir.filePath("both.svg");
  QVERIFY(SaveAndWait(*panel_, path));
  QVERIFY(presenter_->boxes.empty());
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray svg = file.readAll();
  QVERIFY(svg.startsWith("<?xml"));
  QVERIFY(svg.count("<polygon") > 100);
}

void SurfacesTest::hiddenAndRemovedRowsReachThePlotFile() {
  SwitchToModern();
  SurfaceListPanel* list = panel_->Surfaces();
  QTest::mouseClick(Button("AddSurface"), Qt::LeftButton);
  QTest::mouseClick(Button("AddParametric"), Qt::LeftButton);
  list->Table()->item(1, 2)->setText("x*y");
  list->Table()->item(0, 0)->setCheckState(Qt::Unchecked);
  RenderTexts texts = panel_->PlotTexts();
  QCOMPARE(texts.surfaces.size(), std::size_t{3});
  QVERIFY(!texts.surfaces[0].shown);
  QCOMPARE(texts.surfaces[1].formula, std::string("x*y"));
  QVERIFY(texts.surfaces[2].kind == SurfaceKind::kParametric);

  // Shown again from the plot texts: the same list.
  std::string error;
  QVERIFY2(panel_->ShowPlotTexts(texts, error), error.c_str());
  QVERIFY(WaitForPicture(*panel_));
  QVERIFY(panel_->PlotTexts().surfaces == texts.surfaces);

  // With the added rows gone and the formula's surface shown, the picture
  // is the one-surface picture again.
  list->Table()->setCurrentCell(2, 2);
  QTest::mouseClick(Button("RemoveSurface"), Qt::LeftButton);
  list->Table()->setCurrentCell(1, 2);
  QTest::mouseClick(Button("RemoveSurface"), Qt::LeftButton);
  list->Table()->item(0, 0)->setCheckState(Qt::Checked);
  QVERIFY(panel_->PlotTexts().surfaces.empty());
}

PERSPLOT_GUI_TEST(surfaces, SurfacesTest)
#include "surfaces_test.moc"
