// Plot files in the desktop program: what it saves, persplot-cli draws to
// the byte as the program shows it; opening one shows its plot; the title
// carries the file's name and the mark of unsaved changes; Quit and Open
// ask before changes are lost.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "gui/control_panel.h"
#include "gui/image_view.h"
#include "gui/parameter_sliders.h"
#include "gui/plot_document.h"
#include "gui/view_window.h"
#include "tests/gui/cli_program.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;
using SaveAnswer = MessagePresenter::SaveAnswer;

namespace {

// Takes plot files through a round trip: the panel writes one, persplot-cli draws it in a process
// of its own, and both pictures must have the same bytes. In the other direction, tests write
// short TOML texts, open them through the panel's document and look at fields, sliders, titles and
// the modified mark. Questions that would stop for a user are answered by the presenter's preset
// answer and the document's two path callbacks. The helper returns an empty array for a file it
// cannot open, which is why the picture comparisons first rule out emptiness.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly empties an existing file, so one path can serve several texts in turn.
// The file is closed on return, which puts the text on disk before the program opens it.
bool WriteText(const QString& path, const char* text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) >= 0;
}

// persplot-cli render PLOT -o PICTURE; its exit status.
int CliRenderFile(const QString& plot, const QString& picture) {
  QProcess cli;
  cli.start(QString::fromUtf8(CliProgram()),
            {QStringLiteral("render"), plot, QStringLiteral("-o"), picture});
  // Also false when the program could not be started; -1 keeps both cases apart from the exit
  // status 0 that the tests expect.
  if (!cli.waitForFinished(60000)) return -1;
  if (cli.exitCode() != 0) qWarning("%s", cli.readAllStandardError().constData());
  return cli.exitCode();
}

}  // namespace

class PlotFileTest : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void savedPlotIsDrawnByTheCommandLineToTheByte_data();
  void savedPlotIsDrawnByTheCommandLineToTheByte();
  void openingShowsThePlotWithItsNameInTheTitle();
  void theFilesTitleAndAxisNamesAreShownAndKept();
  void aFileThatCannotBeShownNamesItsLine();
  void quitAndOpenAskBeforeChangesAreLost();
  void theFileMenuLeadsTheMenus();

 private:
  QLineEdit* Field(const char* name) { return Find<QLineEdit>(*panel_, name); }
  PlotDocument* Document() { return panel_->Document(); }
  QTemporaryDir* dir_ = nullptr;
};

// No Start here: some tests look at the untouched panel, and the others start a picture or wait
// for the one that opening a file brings.
void PlotFileTest::init() {
  QVERIFY(OpenPanel());
  dir_ = new QTemporaryDir;
  QVERIFY(dir_->isValid());
}

void PlotFileTest::cleanup() {
  delete dir_;
  ClosePanel();
}

void PlotFileTest::savedPlotIsDrawnByTheCommandLineToTheByte_data() {
  QTest::addColumn<bool>("modern");
  QTest::newRow("classic") << false;
  QTest::newRow("modern, parameters, axes, colour by height") << true;
}

// Sets up a plot through the widgets, saves the plot file and the shown picture, and has
// persplot-cli draw the file. A setting lost on the way into the file would make the pictures
// differ; the plot file's text is then the failure message.
void PlotFileTest::savedPlotIsDrawnByTheCommandLineToTheByte() {
  QFETCH(bool, modern);
  Field("EditAlfa")->setText("35");
  Find<QCheckBox>(*panel_, "CheckBox1")->setChecked(true);
  if (modern) {
    // The names a and w become sliders, while 1e-1 must stay a number: the [set] section expected
    // below goes straight from a to w, with no e.
    Field("EditRov")->setText("a * exp(-(x^2 + y^2) / w) + 1e-1*x");
    ViewWindow* view = panel_->View();
    view->resize(430, 310);
    view->ModernAction()->trigger();
    QVERIFY(WaitForPicture(*panel_));
    view->AxesAction()->trigger();
    view->HeightColoursAction()->trigger();
    view->PaletteAction(persplot::Palette::kCividis)->trigger();
    // Levels no menu item offers, as a plot file gives them.
    persplot::ModernLook look = view->Look();
    // The look was read after the menu actions, so SetLook() hands back their axes, colours and
    // palette together with these lines.
    look.lines.contourLevels = {0.5, 1.5};
    look.lines.contourBase = true;
    look.lines.mesh = 10;
    view->SetLook(look);
    ParameterSliders* sliders = panel_->Sliders();
    // A QSlider holds whole positions, so the value is first turned into one; the file must still
    // say 2.5 and 0.7.
    sliders->Slider("a")->setValue(sliders->Range("a").PositionOf(2.5));
    sliders->Slider("w")->setValue(sliders->Range("w").PositionOf(0.7));
    // Zoomed in: the file keeps the frame's zoom, not the disabled window.
    QTest::keyClick(view->Image(), Qt::Key_Plus);
  }
  QVERIFY(StartAndWait(*panel_));
  QVERIFY(presenter_->boxes.empty());
  const QString plot = dir_->filePath("plot.toml");
  const QString shown = dir_->filePath("shown.png");
  const QString drawn = dir_->filePath("drawn.png");
  // Nothing may change between this save and the next, or the file and the picture would describe
  // different plots.
  QVERIFY(Document()->SaveTo(plot));
  QVERIFY(SaveAndWait(*panel_, shown));
  QVERIFY(presenter_->boxes.empty());
  QCOMPARE(CliRenderFile(plot, drawn), 0);
  const QByteArray bytes = Bytes(shown);
  QVERIFY(!bytes.isEmpty());
  QVERIFY2(bytes == Bytes(drawn), Bytes(plot).constData());
  if (modern) {
    // The newlines around each text make it match whole lines, so a value with further digits
    // would not pass.
    QVERIFY(Bytes(plot).contains("\n[set]\na = 2.5\nw = 0.7\n"));
    QVERIFY(Bytes(plot).contains("\npalette = \"cividis\"\n"));
    QVERIFY(Bytes(plot).contains("\nzoom = "));
    QVERIFY(Bytes(plot).contains("\ncontours = \"0.5,1.5\"\n"));
    QVERIFY(Bytes(plot).contains("\ncontours-base = true\n"));
    QVERIFY(Bytes(plot).contains("\nmesh = \"10\"\n"));
    QVERIFY(!Bytes(plot).contains("\nx1 = "));
  }
}

void PlotFileTest::openingShowsThePlotWithItsNameInTheTitle() {
  const QString plot = dir_->filePath("wave.toml");
  QVERIFY(WriteText(plot,
                    "formula = 'a * sin(w*x)'\n"
                    "modern = true\n"
                    "segm-x = 40\n"
                    "alfa = -30\n"
                    "axes = true\n"
                    "[set]\n"
                    "a = 0.5\n"
                    "w = 3\n"));
  QVERIFY(Document()->Open(plot));
  QVERIFY(WaitForPicture(*panel_));
  QVERIFY(presenter_->boxes.empty());
  QCOMPARE(Field("EditRov")->text(), QString("a * sin(w*x)"));
  QCOMPARE(Field("EditSegmX")->text(), QString("40"));
  QCOMPARE(Field("EditAlfa")->text(), QString("-30"));
  QCOMPARE(Field("EditBeta")->text(), QString("30"));  // not in the file
  QCOMPARE(panel_->View()->CurrentRenderer(), persplot::Renderer::kModern);
  QVERIFY(panel_->View()->AxesAction()->isChecked());
  // QCOMPARE allows doubles a tiny relative difference, so the values need not agree to the last
  // bit.
  QCOMPARE(panel_->Sliders()->Values().at("a"), 0.5);
  QCOMPARE(panel_->Sliders()->Values().at("w"), 3.0);
  // Qt shows the mark in place of [*], but windowTitle() returns the placeholder itself. The title
  // therefore reads the same with and without changes, and isWindowModified() has to be asked as
  // well.
  QVERIFY(panel_->windowTitle().startsWith("wave.toml[*]"));
  QVERIFY(!panel_->isWindowModified());
  // The modern window, where the panel is docked, is the one seen.
  QVERIFY(panel_->View()->windowTitle().startsWith("wave.toml[*] - "));
  QVERIFY(!panel_->View()->isWindowModified());
  QCOMPARE(Document()->RecentMenu()->actions().value(0)->text(),
           QString("wave.toml"));

  // A change marks it, and taking the change back clears the mark; a
  // slider counts as a change.
  Field("EditAlfa")->setText("-31");
  QVERIFY(panel_->isWindowModified());
  QVERIFY(panel_->View()->isWindowModified());
  Field("EditAlfa")->setText("-30");
  QVERIFY(!panel_->isWindowModified());
  QVERIFY(!panel_->View()->isWindowModified());
  QSlider* w = panel_->Sliders()->Slider("w");
  w->setValue(w->value() + 1);
  QVERIFY(panel_->isWindowModified());
  // Moving a slider draws without a Start; the picture is awaited so that cleanup() does not close
  // the panel in the middle of it.
  QVERIFY(WaitForPicture(*panel_));
}

// The program has no field for them, but shows a file's title and axis
// names, saves them back, and persplot-cli draws what it shows.
void PlotFileTest::theFilesTitleAndAxisNamesAreShownAndKept() {
  const QString plot = dir_->filePath("titled.toml");
  QVERIFY(WriteText(plot,
                    "modern = true\n"
                    "axes = true\n"
                    "title = 'Höhe ζ über dem Gebiet'\n"
                    "xlabel = 'Ost'\n"
                    "zlabel = 'ζ'\n"));
  QVERIFY(Document()->Open(plot));
  QVERIFY(WaitForPicture(*panel_));
  QVERIFY(presenter_->boxes.empty());
  const QString saved = dir_->filePath("saved.toml");
  const QString shown = dir_->filePath("shown.png");
  const QString drawn = dir_->filePath("drawn.png");
  // The escapes have exactly four hex digits: ü becomes 00FC, and the b and e that follow it in
  // the word remain letters although they could be digits too.
  QVERIFY(Document()->SaveTo(saved));
  // Written as ASCII, as every text of a plot file is.
  QVERIFY2(Bytes(saved).contains(
               "title = \"H\\u00F6he \\u03B6 \\u00FCber dem Gebiet\""),
           Bytes(saved).constData());
  QVERIFY(Bytes(saved).contains("xlabel = \"Ost\""));
  // The opened file gave no ylabel, and saving must not add one.
  QVERIFY(!Bytes(saved).contains("ylabel"));
  QVERIFY(SaveAndWait(*panel_, shown));
  QCOMPARE(CliRenderFile(saved, drawn), 0);
  QVERIFY(!Bytes(shown).isEmpty());
  QVERIFY(Bytes(shown) == Bytes(drawn));
}

// A file that is refused must leave the program as it was: one box, no path taken over and the old
// formula still in its field.
void PlotFileTest::aFileThatCannotBeShownNamesItsLine() {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"formula = 'x'\n\ncolr = 'height'\n", "line 3: unknown key 'colr'"},
      {"modern = true\npalette = 'rainbow'\n",
       "line 2: key 'palette': --palette must be viridis, cividis or gray"},
  };
  const QString plot = dir_->filePath("bad.toml");
  for (const Case& c : cases) {
    // Both cases share one presenter, so without this the second would find two boxes.
    presenter_->boxes.clear();
    QVERIFY(WriteText(plot, c.text));
    QVERIFY(!Document()->Open(plot));
    QCOMPARE(presenter_->boxes.size(), std::size_t{1});
    QVERIFY2(presenter_->boxes[0].message.contains(c.message),
             qPrintable(presenter_->boxes[0].message));
  }
  QVERIFY(Document()->Path().isEmpty());
  // The first case has a good formula ahead of its bad line, so this also shows that a file is not
  // taken over in part.
  QCOMPARE(Field("EditRov")->text(), QString("-4*exp(-x^2-y^2)"));
}

void PlotFileTest::quitAndOpenAskBeforeChangesAreLost() {
  QVERIFY(!panel_->isWindowModified());
  int prompts = 0;
  // Counts how often the file dialog would appear, and answers as if it had been cancelled.
  Document()->askOpenPath = [&] { ++prompts; return QString(); };
  // Nothing to lose: no question, straight to the file dialog.
  Document()->OpenAction()->trigger();
  QCOMPARE(presenter_->questions, 0);
  QCOMPARE(prompts, 1);

  Field("EditD")->setText("9");
  QVERIFY(panel_->isWindowModified());
  QVERIFY(panel_->windowTitle().startsWith("Untitled[*]"));
  presenter_->answer = SaveAnswer::kCancel;
  Document()->OpenAction()->trigger();
  QCOMPARE(presenter_->questions, 1);
  QCOMPARE(prompts, 1);  // cancelled before the file dialog
  // After Cancel, Exit() must not end the event loop; a completed exit gives 0, as in the last run
  // below.
  QCOMPARE(RunEventLoop([&] { panel_->Exit(); }), kLoopStillRunning);
  QCOMPARE(presenter_->questions, 2);
  QVERIFY(panel_->View()->isVisible());

  // Save: asked for a name, saved, then gone.
  const QString plot = dir_->filePath("kept.toml");
  // The plot is still untitled, so saving has to ask for a path before Exit() can go on.
  Document()->askSavePath = [&] { return plot; };
  presenter_->answer = SaveAnswer::kSave;
  QCOMPARE(RunEventLoop([&] { panel_->Exit(); }), 0);
  QVERIFY(Bytes(plot).contains("\nd = \"9\"\n"));
}

void PlotFileTest::theFileMenuLeadsTheMenus() {
  ViewWindow* view = panel_->View();
  // Compares the action itself, not its text: the menu bar and the context menu must share the
  // document's one File menu. On an empty list value(0) gives null, so the check fails without
  // reading past the end.
  QCOMPARE(view->menuBar()->actions().value(0), Document()->Menu()->menuAction());
  QCOMPARE(view->actions().value(0), Document()->Menu()->menuAction());
  QCOMPARE(Document()->Menu()->actions().size(), 5);  // with a separator
}

QTEST_MAIN(PlotFileTest)
#include "plot_file_test.moc"
