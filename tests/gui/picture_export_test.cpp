// Saving the picture as PNG (or PPM) on the render worker, through the
// command line's writers, and copying it to the clipboard.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "gui/control_panel.h"
#include "gui/picture_export.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;

namespace {

// Checks the two ways a picture leaves the window, as a file and through the clipboard. init()
// opens a panel, draws the plot of its untouched fields and makes a temporary folder, so a test
// starts with a finished picture and an empty place to write. The tests then save, either through
// SaveAndWait() or the window's path prompt, and read the outcome from the file, the presenter's
// boxes or the status text. The helper brings images to one pixel format, because QImage's
// equality fails on images whose formats differ.
QImage AsRgb(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace

class PictureExportTest : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void savedPngHoldsTheWholeFrameBuffer();
  void savedFilesAreTheCommandLinesBytes_data();
  void savedFilesAreTheCommandLinesBytes();
  void unwritableFileShowsAClearErrorBox();
  void nameWithoutSuffixGetsPng();
  void cancelledDialogSavesNothing();
  void nameOfAnotherKindIsRefused();
  void everySaveSaysWhatItSaved();
  void ctrlSSavesAndCtrlCCopies();

 private:
  const QImage& Picture() { return panel_->View()->Picture(); }
  QTemporaryDir* dir_ = nullptr;
};

void PictureExportTest::init() {
  QVERIFY(OpenPanel());
  // Nothing is typed before this Start, so the picture is the one HeadlessPicture({}) gives for
  // comparison.
  QVERIFY(StartAndWait(*panel_));
  dir_ = new QTemporaryDir;
  QVERIFY(dir_->isValid());
}

void PictureExportTest::cleanup() {
  delete dir_;
  ClosePanel();
}

void PictureExportTest::savedPngHoldsTheWholeFrameBuffer() {
  const QString path = dir_->filePath("plot.png");
  QVERIFY(SaveAndWait(*panel_, path));
  QVERIFY(presenter_->boxes.empty());
  QImageReader reader(path);
  // The reader tests the content too, so other bytes under a .png name would not report png.
  QCOMPARE(reader.format(), QByteArray("png"));
  const QImage saved = reader.read();
  QCOMPARE(saved.size(), QSize(500, 500));
  QCOMPARE(FirstDifferentRow(saved, HeadlessPicture({})), -1);
}

void PictureExportTest::savedFilesAreTheCommandLinesBytes_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("png") << "plot.png";
  QTest::newRow("ppm") << "plot.ppm";
}

// The same writer for the same picture: the very bytes of persplot-cli's.
void PictureExportTest::savedFilesAreTheCommandLinesBytes() {
  QFETCH(QString, name);
  // Both names end in the same suffix, as in saved-plot.ppm and cli-plot.ppm, so both writers are
  // asked for the same kind.
  const QString saved = dir_->filePath("saved-" + name);
  const QString rendered = dir_->filePath("cli-" + name);
  QVERIFY(SaveAndWait(*panel_, saved));
  QVERIFY(presenter_->boxes.empty());
  QVERIFY(CliRender({}, {}, rendered));
  QFile a(saved), b(rendered);
  QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  const QByteArray bytes = a.readAll();
  // Two empty files would compare equal, so emptiness is ruled out first.
  QVERIFY(!bytes.isEmpty());
  QVERIFY(bytes == b.readAll());
}

void PictureExportTest::unwritableFileShowsAClearErrorBox() {
  const QString path = dir_->filePath("missing-folder/plot.png");
  // True here means that the save has ended, not that it worked; the failure shows in the box.
  QVERIFY(SaveAndWait(*panel_, path));
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(presenter_->boxes[0].title, QString("Save Picture"));
  QVERIFY(presenter_->boxes[0].message.contains(path));
  QVERIFY(!QFile::exists(path));
}

void PictureExportTest::nameWithoutSuffixGetsPng() {
  QVERIFY(SaveAndWait(*panel_, dir_->filePath("plot")));
  QVERIFY(presenter_->boxes.empty());
  QVERIFY(QFile::exists(dir_->filePath("plot.png")));
}

void PictureExportTest::cancelledDialogSavesNothing() {
  // An empty path stands for a cancelled dialog.
  panel_->View()->SetSavePathPrompt([] { return QString(); });
  panel_->View()->SavePicture();
  QVERIFY(presenter_->boxes.empty());
  QVERIFY(QDir(dir_->path()).isEmpty());
}

// PNG bytes under a .jpg name would be the wrong bytes.
void PictureExportTest::nameOfAnotherKindIsRefused() {
  const QString path = dir_->filePath("e.jpg");
  panel_->View()->SetSavePathPrompt([path] { return path; });
  panel_->View()->SavePicture();
  // The box is there as soon as SavePicture() returns, so nothing is waited for.
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QVERIFY(presenter_->boxes[0].message.contains(".jpg asks for another kind"));
  QVERIFY(!QFile::exists(path));
}

void PictureExportTest::everySaveSaysWhatItSaved() {
  for (const char* name : {"c.ppm", "d.png"}) {
    const QString path = dir_->filePath(name);
    QVERIFY(SaveAndWait(*panel_, path));
    QCOMPARE(panel_->View()->Status(), "Saved " + path);
  }
}

void PictureExportTest::ctrlSSavesAndCtrlCCopies() {
  ViewWindow* view = panel_->View();
  view->SetSavePathPrompt([&] { return dir_->filePath("keys.png"); });
  view->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(view));
  // The spy has to listen before the key is pressed, or a quick save could send its signal unseen.
  QSignalSpy saved(panel_, &TControl_Panel::pictureSaved);
  QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
  QTRY_COMPARE(saved.count(), 1);
  QVERIFY(QFile::exists(dir_->filePath("keys.png")));

  // Emptied first, so that the image read below can only come from this Ctrl+C.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(FirstDifferentRow(QGuiApplication::clipboard()->image(),
                             HeadlessPicture({})),
           -1);
  QCOMPARE(AsRgb(QGuiApplication::clipboard()->image()), AsRgb(Picture()));
}

PERSPLOT_GUI_TEST(picture_export, PictureExportTest)
#include "picture_export_test.moc"
