// The View menu's look of the modern picture (axes, colouring, palette,
// shading, head light, contour and mesh lines, background):
// the picture it draws, remembered between runs, no effect on the classic
// picture; Fit Picture with the look; Save Picture as SVG and PDF.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "app/intake/modern_fields.h"
#include "app/modern/modern_picture.h"
#include "app/modern/window_fit.h"
#include "gui/control_panel.h"
#include "gui/field_format.h"
#include "gui/image_view.h"
#include "gui/view_settings.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;
using persplot::Colouring;
using persplot::ModernLook;
using persplot::Palette;

namespace {

// QImage's == also compares the pixel format, so both sides of a comparison go through here: the
// picture on screen and one read back from a file may hold the same colours in different formats.
QImage AsRgb(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB888);
}

// A picture 560 wide and 420 high gives "560x420".
QString SizeOption(const QImage& picture) {
  return QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
}

// The command line's options for the modern picture with this look.
QStringList LookOptions(const ModernLook& look, const QImage& picture) {
  // The size is that of the picture passed in, so callers pass the one on screen once it has
  // settled; a command line picture of another size could never compare equal.
  QStringList options{QStringLiteral("--modern"), QStringLiteral("--size"),
                      SizeOption(picture)};
  if (look.axes) options << QStringLiteral("--axes");
  // In two colours no palette is passed, whatever look.palette holds: it has no say there.
  if (look.colouring == Colouring::kHeight) {
    options << QStringLiteral("--colour=height")
            << QStringLiteral("--palette=%1")
                   .arg(QString::fromUtf8(persplot::PaletteName(look.palette)));
  }
  if (look.shading == persplot::Shading::kFlat) {
    options << QStringLiteral("--shading=flat");
  }
  if (look.headLight) options << QStringLiteral("--light=camera");
  // Passed for every look, where the options around it appear only when their part of the look is
  // chosen. Two colours without axes, lines, head light or flat shading thus give just --modern,
  // --size and --background.
  options << QStringLiteral("--background=%1")
                 .arg(QString::fromStdString(
                     persplot::BackgroundName(look.background)));
  // A count of 0 means no lines and leaves the option out. The lines {10, {}, true, 10} used below
  // become --contours=10 --contours-base --mesh=10.
  if (look.lines.contourCount > 0) {
    options << QStringLiteral("--contours=%1").arg(look.lines.contourCount);
  }
  if (look.lines.contourBase) options << QStringLiteral("--contours-base");
  if (look.lines.mesh > 0) {
    options << QStringLiteral("--mesh=%1").arg(look.lines.mesh);
  }
  return options;
}

}  // namespace

// Drives the view window through its menu actions and holds the result against what the command
// line program draws of the same fields and look. PanelFixture supplies panel_ and presenter_,
// whose boxes record the message boxes shown. Qt Test calls the private slots; a slot ending in
// _data fills the rows for the one it is named after, and init and cleanup run around each row.
class LookTest : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void viewMenuRedrawsAsTheCommandLineDraws_data();
  void viewMenuRedrawsAsTheCommandLineDraws();
  void lookIsRememberedBetweenRuns();
  void classicPictureIgnoresTheLookAndItsItemsAreDisabled();
  void fitPictureMakesRoomForTheBoxAndTheColourBar();
  void savePictureWritesTheVectorFileOfThePictureOnScreen_data();
  void savePictureWritesTheVectorFileOfThePictureOnScreen();
  void vectorFilesAreOfTheModernPictureOnly();
  void unwritableVectorFileShowsTheSaveBox();

 private:
  QLineEdit* Field(const char* name) { return Find<QLineEdit>(*panel_, name); }
  // A reference to the view's current picture. A test that compares an earlier picture with a
  // later one first takes a QImage of its own, as plain and framed do.
  const QImage& Picture() { return panel_->View()->Picture(); }
  void Recreate();
  // Chooses the look through the View menu, as a user would.
  void ChooseLook(const ModernLook& look);
  void SwitchToModern();
  // Save Picture to `path`, and the wait for the worker to write it.
  void SaveAs(const QString& path);

  // Owned by the fixture: made in init and deleted in cleanup, so a file saved in one test or data
  // row is gone before the next.
  QTemporaryDir* dir_ = nullptr;
};

void LookTest::init() {
  QVERIFY(OpenPanel());
  dir_ = new QTemporaryDir;
  QVERIFY(dir_->isValid());
}

void LookTest::cleanup() {
  delete dir_;
  ClosePanel();
}

// Stands in for ending the program and starting it again: the new panel can know the look only
// from what was stored outside the old one. Exit comes first because it joins the render worker. A
// ViewWindow pointer taken before this call belongs to the old panel, so callers ask
// panel_->View() again.
void LookTest::Recreate() {
  panel_->Exit();
  delete panel_;
  panel_ = new TControl_Panel(presenter_);
  panel_->show();
  QVERIFY(QTest::qWaitForWindowExposed(panel_->View()));
}

// Works from whatever look is set now: an item is triggered only where it differs from the wanted
// look, and the picture it starts is waited for before the next. The same call with ModernLook()
// therefore undoes an earlier choice. The modern picture must be on, since the items are disabled
// in the classic one.
void LookTest::ChooseLook(const ModernLook& look) {
  ViewWindow* view = panel_->View();
  if (view->AxesAction()->isChecked() != look.axes) {
    view->AxesAction()->trigger();
    QVERIFY(WaitForPicture(*panel_));
  }
  // Colouring goes before the palette, whose items are enabled only while colouring by height. Of
  // the two colouring items the wanted one is triggered, while axes, shading and head light are
  // single items that flip.
  QAction* colouring = look.colouring == Colouring::kHeight
                           ? view->HeightColoursAction()
                           : view->TwoColoursAction();
  if (!colouring->isChecked()) {
    colouring->trigger();
    QVERIFY(WaitForPicture(*panel_));
  }
  QAction* palette = view->PaletteAction(look.palette);
  // For a look in two colours the palette item stays as it was, even if look.palette names
  // another.
  if (look.colouring == Colouring::kHeight && !palette->isChecked()) {
    palette->trigger();
    QVERIFY(WaitForPicture(*panel_));
  }
  for (const auto& [action, wanted] :
       {std::pair{view->SmoothShadingAction(),
                  look.shading == persplot::Shading::kSmooth},
        std::pair{view->HeadLightAction(), look.headLight}}) {
    if (action->isChecked() != wanted) {
      action->trigger();
      QVERIFY(WaitForPicture(*panel_));
    }
  }
  // The lines' submenus: the item whose count is asked for. The floor's
  // item can be chosen only while there are contours: before they go, or
  // after they come.
  const persplot::SurfaceLines& lines = look.lines;
  QAction* floor = view->Lines().ContourBaseAction();
  // From no lines to {10, {}, true, 10} the floor's item is still disabled here, so it is ticked
  // after the loop below has brought the contours. On the way back it is unticked here, and the
  // second attempt is skipped because the contours are gone.
  if (floor->isEnabled() && floor->isChecked() != lines.contourBase) {
    floor->trigger();
    QVERIFY(WaitForPicture(*panel_));
  }
  for (const auto& [menu, count] :
       {std::pair{view->Lines().ContourMenu(), lines.contourCount},
        std::pair{view->Lines().MeshMenu(), lines.mesh}}) {
    // Each item carries its count as its data. A count that no item offers matches nothing and
    // leaves the menu as it is, so looks used in these tests must take their counts from the menu.
    for (QAction* item : menu->actions()) {
      if (item->data().toInt() == count && !item->isChecked()) {
        item->trigger();
        QVERIFY(WaitForPicture(*panel_));
      }
    }
  }
  QCOMPARE(floor->isEnabled(), lines.contourCount > 0);
  if (floor->isEnabled() && floor->isChecked() != lines.contourBase) {
    floor->trigger();
    QVERIFY(WaitForPicture(*panel_));
  }
  // The menu is asked for one of two backgrounds: a look with anything but Classic() gets the
  // white one.
  QAction* background = look.background == persplot::Background::Classic()
                            ? view->ClassicBackgroundAction()
                            : view->WhiteBackgroundAction();
  if (!background->isChecked()) {
    background->trigger();
    QVERIFY(WaitForPicture(*panel_));
  }
}

// The resize comes before the switch, so the picture waited for is drawn for the new window size.
// No Start is needed: the switch itself brings the picture.
void LookTest::SwitchToModern() {
  panel_->View()->resize(560, 420);
  panel_->View()->ModernAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
}

// Also used for a save that fails, so SaveAndWait has to report success once the save has ended,
// whether with a file or with a box.
void LookTest::SaveAs(const QString& path) {
  QVERIFY(SaveAndWait(*panel_, path));
}

void LookTest::viewMenuRedrawsAsTheCommandLineDraws_data() {
  QTest::addColumn<bool>("axes");
  QTest::addColumn<bool>("byHeight");
  QTest::addColumn<int>("palette");
  QTest::addColumn<bool>("flat");
  QTest::addColumn<bool>("headLight");
  QTest::addColumn<bool>("classicBackground");
  QTest::addColumn<bool>("lines");  // contours on the surface and floor, mesh
  // The palette 0 in the two-colour rows is a filler: neither ChooseLook nor LookOptions reads the
  // palette unless colouring is by height.
  QTest::newRow("axes, two colours") << true << false << 0 << false << false
                                     << false << false;
  QTest::newRow("viridis") << false << true << int(Palette::kViridis) << false
                           << false << false << false;
  QTest::newRow("axes, cividis, head light")
      << true << true << int(Palette::kCividis) << false << true << false
      << false;
  QTest::newRow("axes, gray, flat") << true << true << int(Palette::kGray)
                                    << true << false << false << false;
  QTest::newRow("flat, classic background")
      << false << false << 0 << true << false << true << false;
  QTest::newRow("axes, viridis, contours, mesh")
      << true << true << int(Palette::kViridis) << false << false << false
      << true;
}

// Each choice draws at once, from the kept surface: a formula typed since
// the last Start is not drawn until Start.
void LookTest::viewMenuRedrawsAsTheCommandLineDraws() {
  QFETCH(bool, axes);
  QFETCH(bool, byHeight);
  QFETCH(int, palette);
  QFETCH(bool, flat);
  QFETCH(bool, headLight);
  QFETCH(bool, classicBackground);
  QFETCH(bool, lines);
  SwitchToModern();
  // Read before the new formula is typed: these are the fields of the kept surface, and the
  // command line must draw them, not "x*y".
  const persplot::EditFields drawn = panel_->ReadEditFields();
  const QImage plain = Picture();
  Field("EditRov")->setText("x*y");

  ModernLook look;
  look.axes = axes;
  look.colouring = byHeight ? Colouring::kHeight : Colouring::kTwoColours;
  look.palette = static_cast<Palette>(palette);
  if (flat) look.shading = persplot::Shading::kFlat;
  look.headLight = headLight;
  if (classicBackground) look.background = persplot::Background::Classic();
  if (lines) look.lines = {10, {}, true, 10};
  ChooseLook(look);
  QVERIFY(presenter_->boxes.empty());
  QCOMPARE(panel_->View()->Look().axes, look.axes);
  // Each row differs from the plain look in some way, so an unchanged picture would mean the menu
  // had no effect.
  QVERIFY(AsRgb(Picture()) != AsRgb(plain));
  // A null image means that the command line gave no picture; checking it first tells that failure
  // from a difference in pixels.
  const QImage expected = CliPicture(drawn, LookOptions(look, Picture()));
  QVERIFY(!expected.isNull());
  QCOMPARE(AsRgb(Picture()), AsRgb(expected));

  // A resize keeps the look.
  panel_->View()->resize(500, 380);
  // The resize takes effect through the event loop. Only when the picture has the widget's new
  // size can its size be handed to the command line.
  QTRY_COMPARE(Picture().size(), panel_->View()->Image()->size());
  QVERIFY(WaitForPicture(*panel_));
  QCOMPARE(AsRgb(Picture()),
           AsRgb(CliPicture(drawn, LookOptions(look, Picture()))));

  // Back to the plain look.
  ChooseLook(ModernLook());
  QCOMPARE(AsRgb(Picture()),
           AsRgb(CliPicture(drawn, LookOptions(ModernLook(), Picture()))));
}

// Nothing switches to the modern picture again after Recreate, yet the command line is asked for
// --modern: the choice of picture has to be remembered along with the look.
void LookTest::lookIsRememberedBetweenRuns() {
  SwitchToModern();
  ModernLook look;
  look.axes = true;
  look.colouring = Colouring::kHeight;
  look.palette = Palette::kGray;
  look.shading = persplot::Shading::kFlat;
  look.headLight = true;
  look.background = persplot::Background::Classic();
  look.lines = {20, {}, true, 10};
  ChooseLook(look);
  Recreate();
  ViewWindow* view = panel_->View();
  // Checked before Start, so the look must be restored when the panel is built and not with the
  // first picture.
  QVERIFY(view->Look().lines == look.lines);
  QVERIFY(!view->SmoothShadingAction()->isChecked());
  QVERIFY(view->HeadLightAction()->isChecked());
  QVERIFY(view->ClassicBackgroundAction()->isChecked());
  QVERIFY(view->AxesAction()->isChecked());
  QVERIFY(view->HeightColoursAction()->isChecked());
  QVERIFY(view->PaletteAction(Palette::kGray)->isChecked());
  QVERIFY(!view->PaletteAction(Palette::kViridis)->isChecked());
  // The first Start of the new run draws with it.
  QVERIFY(StartAndWait(*panel_));
  QCOMPARE(AsRgb(Picture()),
           AsRgb(CliPicture(panel_->ReadEditFields(),
                            LookOptions(look, Picture()))));

  // Two colours again, remembered too; the palette stays for next time.
  view->TwoColoursAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  Recreate();
  QVERIFY(panel_->View()->TwoColoursAction()->isChecked());
  QVERIFY(panel_->View()->AxesAction()->isChecked());
  QVERIFY(panel_->View()->PaletteAction(Palette::kGray)->isChecked());
}

// The look's items are disabled in the classic picture, and a look chosen
// in the modern one leaves the classic picture exactly as it was.
void LookTest::classicPictureIgnoresTheLookAndItsItemsAreDisabled() {
  ViewWindow* view = panel_->View();
  QList<QAction*> items = view->ViewMenu()->actions();
  // Separators are actions too, and enabled by default, so they would fail the checks below. A
  // submenu counts by its own entry; the items inside it are not in this list.
  items.removeIf([](QAction* action) { return action->isSeparator(); });
  // No test step has switched yet: the panel opens with the classic picture.
  for (QAction* item : items) QVERIFY2(!item->isEnabled(), qPrintable(item->text()));

  SwitchToModern();
  QVERIFY(view->AxesAction()->isEnabled());
  QVERIFY(view->HeightColoursAction()->isEnabled());
  // The palettes only matter when colouring by height.
  QVERIFY(!view->PaletteAction(Palette::kCividis)->isEnabled());
  ModernLook look;
  look.axes = true;
  look.colouring = Colouring::kHeight;
  look.palette = Palette::kCividis;
  ChooseLook(look);
  QVERIFY(view->PaletteAction(Palette::kCividis)->isEnabled());

  view->ClassicAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  for (QAction* item : items) QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
  // -1 means that no row differs from the picture drawn with default options, although the window
  // was resized and a look chosen in between.
  QCOMPARE(FirstDifferentRow(Picture(), HeadlessPicture({})), -1);
  // A disabled item does nothing.
  QSignalSpy shown(panel_, &TControl_Panel::pictureShown);
  // The spy was made after the classic picture had arrived, so it counts only what this trigger
  // might cause. Had the trigger worked, axes would also be unticked at the end.
  view->AxesAction()->trigger();
  QTest::qWait(50);
  QCOMPARE(shown.count(), 0);
  QVERIFY(view->AxesAction()->isChecked());
}

// The modern picture frames the box, its labels and the colour bar by
// itself: Fit Picture takes back a zoom, leaving the fields as they are.
void LookTest::fitPictureMakesRoomForTheBoxAndTheColourBar() {
  SwitchToModern();
  ModernLook look;
  look.axes = true;
  look.colouring = Colouring::kHeight;
  ChooseLook(look);
  const persplot::EditFields before = panel_->ReadEditFields();
  const QImage framed = Picture();
  // Emitted directly in place of a user's zoom gesture: factor 4 about the point (30, 30).
  emit panel_->View()->Image()->zoomed(4.0, QPointF(30, 30));
  QVERIFY(WaitForPicture(*panel_));
  QTRY_VERIFY(!panel_->Busy());
  // Shows that the zoom took effect; otherwise the comparison after Fit Picture would prove
  // nothing.
  QVERIFY(AsRgb(Picture()) != AsRgb(framed));
  panel_->View()->FitAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  QVERIFY(presenter_->boxes.empty());
  const persplot::EditFields after = panel_->ReadEditFields();
  QCOMPARE(after.EditX1, before.EditX1);
  QCOMPARE(after.EditY2, before.EditY2);
  // LookOptions knows no zoom, so equality here means that none is left.
  QCOMPARE(AsRgb(Picture()),
           AsRgb(CliPicture(panel_->ReadEditFields(),
                            LookOptions(look, Picture()))));
}

void LookTest::savePictureWritesTheVectorFileOfThePictureOnScreen_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("svg") << "picture.svg";
  QTest::newRow("pdf") << "picture.pdf";
  // The extension has to be recognised in either case.
  QTest::newRow("upper-case SVG") << "PICTURE.SVG";
}

// The same file as the command line writes of the same fields, look and
// size (the PDF, which carries its date, by what pdfinfo reads of it).
void LookTest::savePictureWritesTheVectorFileOfThePictureOnScreen() {
  QFETCH(QString, name);
  SwitchToModern();
  ModernLook look;
  look.axes = true;
  look.colouring = Colouring::kHeight;
  look.palette = Palette::kCividis;
  ChooseLook(look);
  const QString path = dir_->filePath(name);
  SaveAs(path);
  QVERIFY(presenter_->boxes.empty());
  QVERIFY(panel_->View()->Status().startsWith("Saved"));
  QFile saved(path);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();

  // The prefix keeps the command line from overwriting the file under test: "PICTURE.SVG" is
  // compared with "cli-picture.svg".
  const QString cliPath = dir_->filePath("cli-" + name.toLower());
  QVERIFY(CliRender(panel_->ReadEditFields(), LookOptions(look, Picture()),
                    cliPath));
  if (name.toLower().endsWith(".svg")) {
    QXmlStreamReader xml(bytes);
    // Stops at the root element, whose attributes can be read only until the reader moves on; the
    // loop further down then reads the rest to prove the XML well formed.
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QLatin1String("svg"));
    // The width may carry a unit: "560px" and "560" both compare as 560.
    QCOMPARE(xml.attributes().value("width").toString().remove("px"),
             QString::number(Picture().width()));
    QCOMPARE(xml.attributes().value("height").toString().remove("px"),
             QString::number(Picture().height()));
    while (!xml.atEnd()) xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QFile cli(cliPath);
    QVERIFY(cli.open(QIODevice::ReadOnly));
    // cairo numbers its surfaces across the process, and the desktop
    // program has made others before.
    const QRegularExpression surfaceId(QStringLiteral("id=\"surface\\d+\""));
    const QString expected = QString::fromUtf8(cli.readAll());
    QCOMPARE(QString::fromUtf8(bytes).replace(surfaceId, QString()),
             QString(expected).replace(surfaceId, QString()));
  } else {
    QVERIFY(bytes.startsWith("%PDF-"));
    const auto info = [](const QString& file) {
      QProcess pdfinfo;
      pdfinfo.start("pdfinfo", {file});
      pdfinfo.waitForFinished(30000);
      QString text = QString::fromUtf8(pdfinfo.readAllStandardOutput());
      // The dates are when each file was written.
      QStringList lines = text.split('\n');
      lines.removeIf([](const QString& line) {
        return line.startsWith("CreationDate") || line.startsWith("ModDate");
      });
      return std::pair{pdfinfo.exitCode(), lines.join('\n')};
    };
    const auto [status, text] = info(path);
    QCOMPARE(status, 0);
    QVERIFY2(text.contains(QStringLiteral("Pages:           1")), qPrintable(text));
    // One pixel of the picture is one point of the page: 560 by 420 pixels make a page of 560 x
    // 420 pts.
    QVERIFY2(text.contains(QStringLiteral("Page size:       %1 x %2 pts")
                               .arg(Picture().width())
                               .arg(Picture().height())),
             qPrintable(text));
    QCOMPARE(text, info(cliPath).second);
    // The byte count has to agree as well, which can show a difference in the drawing that
    // pdfinfo's summary does not.
    QCOMPARE(saved.size(), QFileInfo(cliPath).size());
  }
}

// The classic picture is its pixels: a vector name is refused, and the
// dialog's name without an extension is a PNG in either picture.
void LookTest::vectorFilesAreOfTheModernPictureOnly() {
  QVERIFY(StartAndWait(*panel_));
  const QString svg = dir_->filePath("classic.svg");
  panel_->View()->SetSavePathPrompt([svg] { return svg; });
  // Called directly instead of through SaveAs: the refusal comes before any work is handed over,
  // so the box is there as soon as the call returns.
  panel_->View()->SavePicture();
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(presenter_->boxes[0].title, QString("Save Picture"));
  QVERIFY(presenter_->boxes[0].message.contains("PNG"));
  QVERIFY(!QFile::exists(svg));

  SwitchToModern();
  const QString modern = dir_->filePath("modern");
  SaveAs(modern);
  // Still the one box from the refused save: the second save adds none.
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(AsRgb(QImage(modern + ".png")), AsRgb(Picture()));
}

void LookTest::unwritableVectorFileShowsTheSaveBox() {
  SwitchToModern();
  // The folder does not exist, so the file cannot be created whatever rights the test runs with.
  const QString path = dir_->filePath("missing-folder/picture.pdf");
  SaveAs(path);
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(presenter_->boxes[0].title, QString("Save Picture"));
  // The box must name both the path and the system's reason, so the user can tell what to change.
  QVERIFY(presenter_->boxes[0].message.contains(path));
  QVERIFY2(presenter_->boxes[0].message.contains("No such file"),
           qPrintable(presenter_->boxes[0].message));
  QVERIFY(!QFile::exists(path));
}

PERSPLOT_GUI_TEST(look, LookTest)
#include "look_test.moc"
