// Saving the picture as PNG and copying it to the clipboard.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "gui/control_panel.h"
#include "gui/picture_export.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;

namespace {

QImage AsRgb(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace

class PictureExportTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void savedPngHoldsTheWholeFrameBuffer();
  void unwritableFileShowsAClearErrorBox();
  void nameWithoutSuffixGetsPng();
  void cancelledDialogSavesNothing();
  void ctrlSSavesAndCtrlCCopies();

 private:
  const QImage& Picture() { return panel_->View()->Picture(); }
  RecordingPresenter* presenter_ = nullptr;
  TControl_Panel* panel_ = nullptr;
  QTemporaryDir* dir_ = nullptr;
};

void PictureExportTest::init() {
  presenter_ = new RecordingPresenter;
  panel_ = new TControl_Panel(presenter_);
  panel_->show();
  QVERIFY(QTest::qWaitForWindowExposed(panel_));
  QVERIFY(StartAndWait(*panel_));
  dir_ = new QTemporaryDir;
  QVERIFY(dir_->isValid());
}

void PictureExportTest::cleanup() {
  delete dir_;
  delete panel_;
  delete presenter_;
}

void PictureExportTest::savedPngHoldsTheWholeFrameBuffer() {
  const QString path = dir_->filePath("plot.png");
  QString error;
  QVERIFY(SavePicturePng(Picture(), path, error));
  QImageReader reader(path);
  QCOMPARE(reader.format(), QByteArray("png"));
  const QImage saved = reader.read();
  QCOMPARE(saved.size(), QSize(500, 500));
  QCOMPARE(FirstDifferentRow(saved, HeadlessPicture({})), -1);
}

void PictureExportTest::unwritableFileShowsAClearErrorBox() {
  const QString path = dir_->filePath("missing-folder/plot.png");
  panel_->View()->SetSavePathPrompt([&] { return path; });
  panel_->View()->SavePicture();
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QCOMPARE(presenter_->boxes[0].title, QString("Save Picture"));
  QVERIFY(presenter_->boxes[0].message.contains(path));
  QVERIFY(!QFile::exists(path));
}

void PictureExportTest::nameWithoutSuffixGetsPng() {
  panel_->View()->SetSavePathPrompt([&] { return dir_->filePath("plot"); });
  panel_->View()->SavePicture();
  QVERIFY(presenter_->boxes.empty());
  QVERIFY(QFile::exists(dir_->filePath("plot.png")));
}

void PictureExportTest::cancelledDialogSavesNothing() {
  panel_->View()->SetSavePathPrompt([] { return QString(); });
  panel_->View()->SavePicture();
  QVERIFY(presenter_->boxes.empty());
  QVERIFY(QDir(dir_->path()).isEmpty());
}

void PictureExportTest::ctrlSSavesAndCtrlCCopies() {
  ViewWindow* view = panel_->View();
  view->SetSavePathPrompt([&] { return dir_->filePath("keys.png"); });
  view->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(view));
  QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
  QVERIFY(QFile::exists(dir_->filePath("keys.png")));

  QGuiApplication::clipboard()->clear();
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(FirstDifferentRow(QGuiApplication::clipboard()->image(),
                             HeadlessPicture({})),
           -1);
  QCOMPARE(AsRgb(QGuiApplication::clipboard()->image()), AsRgb(Picture()));
}

QTEST_MAIN(PictureExportTest)
#include "picture_export_test.moc"
